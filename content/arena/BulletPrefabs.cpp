/*
 * Registers the bullet prefab during static initialisation and builds the bullet from a tuning
 * record. The result is an unlit glowing sphere with a trail, a rigidbody that flies straight, and
 * components for lifetime, rebound and flight that are wired to one Bullet component. The builder
 * loads the tuning each time it runs and uses the values as they are; CheckBulletTuning reads the
 * same asset before the game starts and rejects values out of range.
 */
#include "game/arena/StaticData/AssetCheck.hpp"
#include "content/arena/TuningChecks.hpp"
#include "content/arena/CombatLayers.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Resources.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "game/arena/Services/BulletFactory/BulletFactory.hpp"
#include "game/arena/Tools/DisableWithDelay.hpp"
#include "game/arena/Weapon/Bullet.hpp"
#include "game/arena/Weapon/InFlight.hpp"
#include "game/arena/Weapon/Rebound.hpp"

namespace content::arena {

namespace {

using engine::Color;

struct BulletTuning {
    float Lifetime      = 3.0f;
    float Mass          = 0.25f; // with the shooting types' push: about 60 units per second
    float Radius        = 0.09f;
    float ReboundRadius = 9.0f;
    float TrailTime     = 0.12f;
    float TrailWidth    = 0.1f;
};
// Lists the fields that take part in the JSON form; a field added to the struct has to be added
// here as well.
ENGINE_JSON_RECORD(BulletTuning, Lifetime, Mass, Radius, ReboundRadius, TrailTime, TrailWidth)

constexpr const char* TuningPath = "Tuning/Bullet";

// A small glowing slug with a streak: easy to follow on a phone's screen.
void BuildBullet(engine::Entity& root) {
    // The collision matrix belongs to the current world, so every build sets it again before the
    // bullet takes its layer.
    ApplyCombatLayers();
    const auto tuning = engine::Resources::Load<BulletTuning>(TuningPath);
    root.SetLayer(BulletLayer);

    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetMass(tuning.Mass);
    // With neither gravity nor drag, the bullet keeps its speed and its line until it hits
    // something.
    body.SetUseGravity(false);
    body.SetDrag(0.0f);
    body.SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    // At about 60 units per second, a physics step of 0.02 s moves the bullet 1.2 units, many
    // times its default diameter of 0.18. Checked only at the end of each step, it could jump
    // clean through a thin body part.
    body.SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    root.AddComponent<engine::SphereCollider>(tuning.Radius);

    auto glow = engine::Material::Create(Color(1.0f, 0.86f, 0.35f), "BulletGlow");
    glow->SetUnlit(true);
    root.AddComponent<engine::MeshRenderer>(engine::Mesh::Sphere(tuning.Radius, 10), glow);
    auto& trail = root.AddComponent<engine::TrailRenderer>();
    trail.SetTime(tuning.TrailTime);
    // The streak tapers to nothing, and the end colour's zero alpha fades it out over the same
    // length.
    trail.SetWidths(tuning.TrailWidth, 0.0f);
    trail.SetStartColor(Color(1.0f, 0.9f, 0.45f, 0.9f));
    trail.SetEndColor(Color(1.0f, 0.45f, 0.1f, 0.0f));

    auto& lifetime = root.AddComponent<Tools::DisableWithDelay>();
    lifetime.SetDelay(tuning.Lifetime);
    auto& rebound  = root.AddComponent<Weapon::Rebound>();
    auto& inFlight = root.AddComponent<Weapon::InFlight>();
    auto& bullet   = root.AddComponent<Weapon::Bullet>();
    // The wiring runs both ways: the abilities need the bullet, and the bullet needs them in
    // SetParts. All the components are therefore added before any is handed on.
    rebound.SetBullet(bullet);
    rebound.SetRadius(tuning.ReboundRadius);
    inFlight.SetBullet(bullet);
    // A bullet leaves the pool plain; firing switches its abilities on.
    rebound.SetEnabled(false);
    inFlight.SetEnabled(false);
    bullet.SetParts(&trail, body, lifetime, rebound, inFlight);
}

// The constant exists only so that its initialiser runs before main and registers the prefab;
// nothing is loaded or built at that point.
const bool Registered = [] {
    engine::Resources::RegisterPrefab(engine::Prefab{Services::BulletFactory::BulletFactory::BulletTemplatePath, "Bullet", {},
                                                     engine::Quaternion::identity, {1, 1, 1}, BuildBullet});
    return true;
}();

} // namespace

void CheckBulletTuning() {
    const auto                     tuning = engine::Resources::Load<BulletTuning>(TuningPath);
    const ::StaticData::AssetCheck check(TuningPath);
    check.Positive("Lifetime", tuning.Lifetime);
    check.Positive("Mass", tuning.Mass);
    check.Positive("Radius", tuning.Radius);
    // Zero is allowed from here on, for no rebound reach or no visible trail, whereas the three
    // values above must be greater than zero.
    check.NotNegative("ReboundRadius", tuning.ReboundRadius);
    check.NotNegative("TrailTime", tuning.TrailTime);
    check.NotNegative("TrailWidth", tuning.TrailWidth);
}

} // namespace content::arena
