/*
 * Builds plain shapes for the runner, the portal gate, its transition effect, the scenery and the
 * skies. Nearly all of it goes through Piece, which makes one coloured mesh as a child entity, and
 * WorldColor gives a world's gate and blocks their common hue. The transition is registered as a
 * prefab, while the other builders create their entities or materials when called.
 */
#include "content/levels/RunnerPlaceholders.hpp"

#include <string>

#include "engine/core/Entity.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/tween/TransformTweens.hpp"
#include "game/levels/Environment/Environment.hpp"
#include "game/levels/Environment/PortalRotate.hpp"

namespace content::levels {

namespace {

using engine::Color;
using engine::Entity;
using engine::Vector3;
using LevelGame::Configs::SkyBoxes;

Color WorldColor(LevelModes mode) {
    switch (mode) {
        case LevelModes::Default: return Color(0.35f, 0.75f, 1.0f);
        case LevelModes::Future: return Color(0.2f, 1.0f, 0.85f);
        case LevelModes::Past: return Color(1.0f, 0.55f, 0.15f);
        case LevelModes::Fantasy: return Color(0.85f, 0.35f, 1.0f);
    }
    // Reached when the value matches none of the cases above.
    return Color::white;
}

// The position is local to the parent, and the material takes the piece's name. The entity is
// returned so that callers can rotate it, scale it or change its emission.
Entity& Piece(Entity& parent, const std::string& name, const engine::Mesh& mesh, const Color& color, const Vector3& at) {
    Entity& piece = parent.world().CreateEntity(name, &parent.transform());
    piece.transform().SetLocalPosition(at);
    piece.AddComponent<engine::MeshRenderer>(mesh, engine::Material::Create(color, name));
    return piece;
}

void BuildTransition(Entity& root) {
    Entity& glow = Piece(root, "Glow", engine::Mesh::Sphere(1.0f), Color(1.0f, 1.0f, 1.0f), Vector3(0.0f, 2.0f, 0.0f));
    glow.GetComponent<engine::MeshRenderer>()->material().SetEmission(Color(0.8f, 0.9f, 1.0f));
    glow.transform().SetLocalScale(Vector3(0.2f, 0.2f, 0.2f));
    // The glow starts at a fifth of its size and swells to 2.5 times in 0.8 seconds.
    engine::DOScale(glow.transform(), 2.5f, 0.8f);
}

} // namespace

void RegisterPortalTransition() {
    engine::Prefab prefab;
    prefab.Path  = PortalTransitionPath;
    prefab.Name  = "PortalTransition";
    // Only the function is stored here; the glow and its tween come into being when the prefab is
    // built.
    prefab.Build = BuildTransition;
    engine::Resources::RegisterPrefab(std::move(prefab));
}

void BuildPortalLook(Entity& model, LevelModes mode) {
    Entity& ring = Piece(model, "Ring", engine::Mesh::Torus(1.5f, 0.2f), WorldColor(mode), Vector3(0.0f, 2.0f, 0.0f));
    // The torus lies flat by default, so a quarter turn about x stands it upright as a gate.
    ring.transform().SetLocalRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    // The glow is the world's colour at 60 percent: 0.35, 0.75, 1.0 becomes 0.21, 0.45, 0.6.
    ring.GetComponent<engine::MeshRenderer>()->material().SetEmission(WorldColor(mode) * 0.6f);
    ring.AddComponent<LevelGame::Environment::PortalRotate>().speed = 40.0f;
}

void BuildPlaceholderRunner(Entity& root) {
    Piece(root, "Body", engine::Mesh::Capsule(0.38f, 1.5f), Color(0.20f, 0.45f, 0.95f), Vector3(0.0f, 0.85f, 0.0f));
    Piece(root, "Head", engine::Mesh::Sphere(0.3f), Color(0.98f, 0.80f, 0.62f), Vector3(0.0f, 1.86f, 0.0f));
}

Entity& BuildPlaceholderScenery(engine::World& world, LevelModes mode) {
    Entity& root        = world.CreateEntity(std::string(LevelModesName(mode)) + "Scenery");
    auto&   environment = root.AddComponent<LevelGame::Environment::Environment>();
    for (SkyBoxes sky : LevelGame::Configs::AllSkyBoxes) {
        Entity& variant = world.CreateEntity(std::string(LevelGame::Configs::SkyBoxesName(sky)), &root.transform());
        // Twelve rows with a block on both sides make 24 blocks per variant, spaced 20 apart from
        // z 0 to 220. Heights repeat as 6, 9, 12 and 15. With centres at x 16 on either side and a
        // width of 4, the inner faces stay 14 from the middle.
        for (int i = 0; i < 12; ++i)
            for (float side : {-1.0f, 1.0f})
                Piece(variant, "Block", engine::Mesh::Box(Vector3(4.0f, 6.0f + static_cast<float>(i % 4) * 3.0f, 4.0f)),
                      WorldColor(mode) * 0.5f, Vector3(side * 16.0f, -4.0f, static_cast<float>(i) * 20.0f));
        // The day variant alone starts active, wherever it stands in the list.
        variant.SetActive(sky == SkyBoxes::Day);
        environment.environments.push_back(variant);
    }
    return root;
}

std::vector<std::shared_ptr<engine::SkyMaterial>> PlaceholderSkies() {
    std::vector<std::shared_ptr<engine::SkyMaterial>> skies;
    // Indexed by the numeric sky value, so the entries must follow the enum's order and the values
    // must stay within 0 to 5. A new sky needs a new entry here.
    const Color tops[] = {Color(0.30f, 0.58f, 0.95f), Color(0.45f, 0.30f, 0.60f), Color(0.05f, 0.07f, 0.18f),
                          Color(0.10f, 0.05f, 0.30f), Color(0.55f, 0.45f, 0.30f), Color(0.35f, 0.15f, 0.55f)};
    for (SkyBoxes sky : LevelGame::Configs::AllSkyBoxes)
        skies.push_back(engine::SkyMaterial::Create(std::string(LevelGame::Configs::SkyBoxesName(sky)),
                                                    tops[static_cast<int>(sky)], Color(0.85f, 0.85f, 0.9f),
                                                    Color(0.4f, 0.4f, 0.45f)));
    return skies;
}

} // namespace content::levels
