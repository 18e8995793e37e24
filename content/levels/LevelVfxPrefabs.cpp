// Hit effects and explosions: layered particle bursts that play once, pointing along +z, and remove
// themselves when the longest layer (on the root) has run out.
#include "content/levels/ArmouryParts.hpp"
#include "content/levels/ArmouryTemplates.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Resources.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"

namespace content::levels {

namespace {

using armoury::AddBurst;
using armoury::Burst;
using armoury::Child;
using engine::Color;
using engine::Vector3;

void Layer(engine::Entity& root, const char* name, const Burst& burst) { AddBurst(Child(root, name, Vector3::zero), burst, true); }

void LastingRoot(engine::Entity& root, const Burst& burst) {
    AddBurst(root, burst, true).SetStopAction(engine::ParticleStopAction::Destroy);
}

// Paint-red drops and a white flick: a hit reads at once on a small screen.
void BuildEnemyHit(engine::Entity& root) {
    LastingRoot(root, {.Color = Color(0.92f, 0.12f, 0.18f), .Count = 14, .Speed = 3.2f, .Lifetime = 0.5f, .Size = 0.13f,
                       .Cone = 65.0f, .Gravity = 1.0f});
    Layer(root, "Puff", {.Color = Color(1.0f, 0.45f, 0.5f, 0.8f), .Count = 4, .Speed = 0.6f, .Lifetime = 0.22f, .Size = 0.38f});
    Layer(root, "Sparks", {.Color = Color(1.0f, 1.0f, 0.95f), .Count = 8, .Speed = 6.0f, .Lifetime = 0.14f, .Size = 0.07f, .Cone = 50.0f});
}

void BuildWallHit(engine::Entity& root) {
    LastingRoot(root, {.Color = Color(0.78f, 0.72f, 0.62f, 0.8f), .Count = 8, .Speed = 1.1f, .Lifetime = 0.55f, .Size = 0.26f,
                       .Cone = 70.0f, .Gravity = -0.05f});
    Layer(root, "Sparks", {.Color = Color(1.0f, 0.9f, 0.5f), .Count = 10, .Speed = 5.5f, .Lifetime = 0.18f, .Size = 0.06f, .Cone = 55.0f,
                           .Gravity = 0.6f});
}

// A grenade's burst: flash, fireball, sparks and a rising smoke that outlasts them.
void BuildExplosion(engine::Entity& root) {
    LastingRoot(root, {.Color = Color(0.32f, 0.3f, 0.3f, 0.75f), .Count = 14, .Speed = 1.4f, .Lifetime = 1.1f, .Size = 0.9f,
                       .Gravity = -0.12f});
    Layer(root, "Flash", {.Color = Color(1.0f, 0.97f, 0.8f), .Count = 5, .Speed = 0.4f, .Lifetime = 0.16f, .Size = 1.4f});
    Layer(root, "Fire", {.Color = Color(1.0f, 0.55f, 0.12f), .Count = 22, .Speed = 3.2f, .Lifetime = 0.45f, .Size = 0.6f});
    Layer(root, "Sparks", {.Color = Color(1.0f, 0.85f, 0.3f), .Count = 24, .Speed = 9.0f, .Lifetime = 0.35f, .Size = 0.08f,
                           .Gravity = 1.0f});
}

// The barrel's, twice the size; the tinted layers take a random colour each from the barrel's code.
void BuildBarrelExplosion(engine::Entity& root) {
    LastingRoot(root, {.Color = Color(0.28f, 0.27f, 0.28f, 0.8f), .Count = 20, .Speed = 2.0f, .Lifetime = 1.5f, .Size = 1.5f,
                       .Gravity = -0.15f});
    Layer(root, "Flash", {.Color = Color(1.0f, 0.97f, 0.85f), .Count = 6, .Speed = 0.6f, .Lifetime = 0.2f, .Size = 2.6f});
    Layer(root, BarrelExplosionTinted[0], {.Color = Color(1.0f, 0.5f, 0.1f), .Count = 30, .Speed = 4.8f, .Lifetime = 0.55f, .Size = 1.0f});
    Layer(root, BarrelExplosionTinted[1], {.Color = Color(1.0f, 0.85f, 0.3f), .Count = 36, .Speed = 12.0f, .Lifetime = 0.45f,
                                           .Size = 0.11f, .Gravity = 1.2f});
    Layer(root, BarrelExplosionTinted[2], {.Color = Color(1.0f, 0.3f, 0.7f), .Count = 18, .Speed = 6.5f, .Lifetime = 0.8f, .Size = 0.22f,
                                           .Gravity = 1.6f});
    Layer(root, "Debris", {.Color = Color(0.35f, 0.1f, 0.08f), .Count = 12, .Speed = 7.0f, .Lifetime = 0.9f, .Size = 0.16f,
                           .Cone = 70.0f, .Gravity = 2.0f});
}

// Paint left on the floor where the barrel stood: flat blots that stay with the level, and the drops.
void BuildPaintSplash(engine::Entity& root) {
    const auto paint = armoury::Paint(Color(1.0f, 0.3f, 0.7f), "PaintSplash");
    const Vector3 blots[] = {{0, 0, 0}, {0.5f, 0, 0.25f}, {-0.45f, 0, 0.35f}, {0.2f, 0, -0.5f}, {-0.3f, 0, -0.35f}, {0.75f, 0, -0.2f}};
    const float   radii[] = {0.6f, 0.3f, 0.26f, 0.22f, 0.18f, 0.12f};
    for (int i = 0; i < 6; ++i) {
        auto& blot = armoury::Part(root, "Blot", engine::Mesh::Cylinder(radii[i], 0.012f), paint, blots[i] + Vector3(0, 0.008f, 0));
        blot.GetComponent<engine::MeshRenderer>()->SetCastShadows(false);
    }
    engine::Entity& drops = Child(root, "Drops", Vector3::zero, Vector3(-90, 0, 0));
    AddBurst(drops, {.Color = Color(1.0f, 0.3f, 0.7f), .Count = 16, .Speed = 4.0f, .Lifetime = 0.7f, .Size = 0.14f, .Cone = 60.0f,
                     .Gravity = 1.5f}, true);
}

} // namespace

void RegisterVfxTemplates() {
    if (engine::Resources::HasPrefab(EnemyHitVfx)) return;
    armoury::RegisterTemplate(EnemyHitVfx, BuildEnemyHit);
    armoury::RegisterTemplate(WallHitVfx, BuildWallHit);
    armoury::RegisterTemplate(ExplosionVfx, BuildExplosion);
    armoury::RegisterTemplate(BarrelExplosionVfx, BuildBarrelExplosion);
    armoury::RegisterTemplate(PaintSplashVfx, BuildPaintSplash);
}

} // namespace content::levels
