// Turns a checked level description into the level's entities.
#include "content/levels/LevelBuilder.hpp"
#include "content/levels/LevelEnemyPrefabs.hpp"

#include <memory>
#include <string>

#include "engine/core/Entity.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "content/levels/PlatformLook.hpp"
#include "content/levels/PortalModels.hpp"
#include "content/levels/SceneryDecorations.hpp"
#include "content/levels/TransitionEffect.hpp"
#include "game/levels/Data/GameValues.hpp"
#include "game/levels/Environment/BGTwister.hpp"
#include "game/levels/Environment/BlinkingObject.hpp"
#include "game/levels/Environment/Graffiti.hpp"
#include "game/levels/Environment/PortalRotate.hpp"
#include "game/levels/Environment/PortalRow.hpp"
#include "game/levels/Enemies/Enemy.hpp"
#include "game/levels/Environment/Portal.hpp"
#include "game/levels/Environment/PortalsModel.hpp"
#include "game/levels/Managers/PlatformsManager.hpp"
#include "game/levels/MovementPath.hpp"
#include "game/levels/Platform.hpp"

namespace content::levels {

namespace {

using engine::Color;
using engine::Entity;
using engine::Quaternion;
using engine::Vector3;
using LevelGame::Configs::SkyBoxes;

// Where the player's body turns when a platform has no enemy left, past the last platform.
// The graffiti stands on the last platform's far edge unless the level places it.
constexpr float GraffitiScale = 0.7f;
constexpr float PortalSpin    = 25.0f; // degrees per second

Vector3 ToVector(const std::vector<float>& v) { return Vector3(v[0], v[1], v[2]); }

// Turned about the vertical only, towards `to`; unturned when `to` is straight above or below.
Quaternion Facing(const Vector3& from, const Vector3& to) {
    Vector3 direction = to - from;
    direction.y       = 0.0f;
    if (direction.sqrMagnitude() < 1e-6f) return Quaternion::identity;
    return Quaternion::LookRotation(direction.normalized());
}

// A glowing pad in the middle of a jump platform's top, so that the player sees it is jumped straight off.
void BuildJumpPad(Entity& platform) {
    static const auto pad = [] {
        auto material = engine::Material::Create(Color(1.0f, 0.62f, 0.18f), "LevelJumpPad");
        material->SetEmission(Color(0.9f, 0.45f, 0.1f));
        return material;
    }();
    Entity& disc = platform.world().CreateEntity("JumpPad", &platform.transform());
    disc.transform().SetLocalPosition(Vector3(0.0f, 0.03f, 0.0f));
    disc.AddComponent<engine::MeshRenderer>(engine::Mesh::Cylinder(1.1f, 0.06f), pad);
}

// The path's points in level space: the platform's top centre plus each point's offset.
std::vector<Vector3> PathPoints(const PlatformDescription& platform) {
    std::vector<Vector3> points;
    for (const auto& point : platform.Path) points.push_back(ToVector(platform.Position) + ToVector(point));
    return points;
}

// Each point looks along the run: to the next point, or from the last to where the player lands next.
LevelGame::MovementPath& BuildPath(Entity& platform, const std::vector<Vector3>& points, const Vector3& after) {
    engine::World& world = platform.world();
    Entity& path = world.CreateEntity("Path", &platform.transform());
    auto&   run  = path.AddComponent<LevelGame::MovementPath>();
    const Vector3 origin = platform.transform().localPosition();
    for (std::size_t i = 0; i < points.size(); ++i) {
        Entity& point = world.CreateEntity("Point_" + std::to_string(i), &path.transform());
        const Vector3& next = i + 1 < points.size() ? points[i + 1] : after;
        point.transform().SetLocalPositionAndRotation(points[i] - origin, Facing(points[i], next));
        run.PathElements.push_back(point);
    }
    return run;
}

// A portal standing on the last platform: its run points wait under it until it is chosen and they join
// the platform's path; its model hides behind it until the last enemy dies.
LevelGame::Environment::Portal& BuildPortal(Entity& platform, LevelGame::MovementPath& path, const PortalDescription& description) {
    engine::World& world = platform.world();
    const LevelModes mode = *ParseLevelModes(description.Mode);
    Entity& root = world.CreateEntity("Portal_" + description.Mode, &platform.transform());
    root.transform().SetLocalPosition(ToVector(description.Position));
    auto& portal = root.AddComponent<LevelGame::Environment::Portal>();
    portal.mod   = mode;
    portal.movementPath = path;
    portal.transitionPortalTemplate = PortalTransitionPath;
    root.SetLayer(LevelTargetLayer);
    root.AddComponent<engine::BoxCollider>(Vector3(PortalWidth, PortalHeight, PortalDepth), Vector3(0.0f, PortalHeight / 2.0f, 0.0f));

    // The model slides along the z of the space it stands in: that space is turned so its z points up,
    // so hiding the model sinks it into the platform and showing it raises it out of the floor.
    Entity& lift = world.CreateEntity("Lift", &root.transform());
    lift.transform().SetLocalRotation(Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    Entity& model = world.CreateEntity("Model", &lift.transform());
    model.transform().SetLocalRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    const PortalModel look = BuildPortalModel(world, mode, &model.transform());
    look.Root->transform().SetLocalScale(Vector3(PortalScale, PortalScale, PortalScale));
    if (look.Spinner) look.Spinner->AddComponent<LevelGame::Environment::PortalRotate>().speed = PortalSpin;
    auto& slide    = model.AddComponent<LevelGame::Environment::PortalsModel>();
    slide.distansZ = PortalHideDistance;
    portal.model   = slide;

    const Vector3 origin = platform.transform().position();
    std::vector<Vector3> points;
    for (const auto& point : description.Path) points.push_back(origin + ToVector(point));
    for (std::size_t i = 0; i < points.size(); ++i) {
        Entity& point = world.CreateEntity("PortalPoint_" + std::to_string(i), &root.transform());
        const Vector3 next = i + 1 < points.size() ? points[i + 1] : points[i] + (points[i] - (i ? points[i - 1] : origin));
        point.transform().SetPositionAndRotation(points[i], Facing(points[i], next));
        portal.movePoints.push_back(point);
    }
    return portal;
}

// The designed places hold on a wide screen; a narrow one draws the row in so that every gate shows.
void BuildPortalRow(Entity& platform, LevelGame::MovementPath& path, const LevelDescription& level) {
    auto& row = platform.AddComponent<LevelGame::Environment::PortalRow>();
    row.frame = Vector3(PortalWidth, PortalHeight, PortalDepth);
    row.room  = level.Platforms.back().Size[0] / 2.0f - PortalMargin;
    for (const PortalDescription& portal : level.Portals) row.portals.emplace_back(BuildPortal(platform, path, portal));
}

// The block's slab is a unit mesh scaled to the block, and its collider was sized as if unscaled: brought
// back to the block's own extents here, else it would reach far over the level and catch every bullet.
void FitSlabColliders(Entity& block) {
    for (engine::BoxCollider* box : block.GetComponentsInChildren<engine::BoxCollider>(true)) {
        const Vector3 scale = box->transform().localScale();
        if (scale.x <= 0.0f || scale.y <= 0.0f || scale.z <= 0.0f) continue;
        box->SetSize(Vector3(box->size().x / scale.x, box->size().y / scale.y, box->size().z / scale.z));
        box->SetCenter(Vector3(box->center().x / scale.x, box->center().y / scale.y, box->center().z / scale.z));
    }
}

void BuildBody(Entity& platform, const PlatformDescription& description, LevelModes mode, SkyBoxes sky) {
    Entity& block = BuildPlatformBlock(platform.world(), mode, ToVector(description.Size), &platform.transform(), sky);
    block.SetName("Body");
    FitSlabColliders(block);
    if (description.JumpPlatfotm) BuildJumpPad(platform);
}

// Lamps blinking at the near corners of a fighting platform, where the runner lands.
void BuildLamps(Entity& platform, const PlatformDescription& description, LevelModes mode, SkyBoxes sky) {
    const Vector3 size = ToVector(description.Size);
    for (float side : {-1.0f, 1.0f}) {
        const Decoration lamp = BuildDecoration(platform.world(), mode, DecorationKind::BlinkingLight, &platform.transform(), sky);
        lamp.Root->transform().SetLocalPosition(Vector3(side * (size.x / 2.0f - 0.3f), 0.0f, -size.z / 2.0f + 0.3f));
        lamp.Root->transform().SetLocalScale(Vector3(0.6f, 0.6f, 0.6f));
        lamp.Root->AddComponent<LevelGame::Environment::BlinkingObject>().spriteRen =
            lamp.Part->GetComponentInChildren<engine::MeshRenderer>(true);
    }
}

// A slow wheel off to the side of the level, clear of every path and jump.
void BuildSpinner(Entity& root, const Vector3& beside, LevelModes mode, SkyBoxes sky, float side) {
    const Decoration wheel = BuildDecoration(root.world(), mode, DecorationKind::Spinner, &root.transform(), sky);
    wheel.Root->transform().SetLocalPosition(beside + Vector3(side * 9.0f, -1.0f, 0.0f));
    wheel.Part->AddComponent<LevelGame::Environment::BGTwister>();
}

Entity& Place(Entity& platform, const PlacedTemplate& placed, const Quaternion& rotation) {
    Entity& instance = platform.world().Instantiate(engine::Resources::GetPrefab(placed.Template), &platform.transform());
    instance.transform().SetLocalPositionAndRotation(ToVector(placed.Position), rotation);
    return instance;
}

// World-neutral enemy names take the look of the level's world, the platform's enemies in turn.
void BuildEnemies(Entity& platform, LevelGame::Platform& component, const PlatformDescription& description,
                  const Vector3& standPoint, LevelGame::Configs::SkyBoxes sky, int platformIndex) {
    const Vector3 origin = ToVector(description.Position);
    for (std::size_t e = 0; e < description.Enemies.size(); ++e) {
        PlacedTemplate placed = description.Enemies[e];
        placed.Template       = ResolveEnemyTemplate(placed.Template, sky, platformIndex + static_cast<int>(e));
        const Vector3 at      = origin + ToVector(placed.Position);
        Entity&       enemy   = Place(platform, placed, Facing(at, standPoint));
        auto*         visible = enemy.GetComponentInChildren<LevelGame::Enemies::Enemy>(true);
        if (!visible)
            throw LevelConfigError("Level configuration error: the enemy template \"" + placed.Template +
                                   "\" carries no enemy");
        component.Enemies->push_back(visible);
    }
}

} // namespace

void BuildLevel(Entity& root, const LevelDescription& level) {
    engine::World& world     = root.world();
    auto&          platforms = root.AddComponent<LevelGame::Managers::PlatformsManager>();
    // A level is dressed in the world it is played in.
    const LevelModes mode = LevelGame::Data::GameValues::GetCurrentMode();
    const SkyBoxes   sky  = LevelGame::Configs::ParseSkyBoxes(level.SkyBox).value_or(SkyBoxes::Day);

    const std::size_t count = level.Platforms.size();
    for (std::size_t i = 0; i < count; ++i) {
        const PlatformDescription& description = level.Platforms[i];
        const std::vector<Vector3> points      = PathPoints(description);
        const bool                 last        = i + 1 == count;
        const Vector3 after = last ? points.back() + Vector3::forward : PathPoints(level.Platforms[i + 1]).front();

        Entity& platform = world.CreateEntity("Platform_" + std::to_string(i), &root.transform());
        platform.transform().SetLocalPosition(ToVector(description.Position));
        auto& component        = platform.AddComponent<LevelGame::Platform>();
        component.JumpPlatfotm = description.JumpPlatfotm;
        BuildBody(platform, description, mode, sky);
        if (!description.JumpPlatfotm) BuildLamps(platform, description, mode, sky);
        LevelGame::MovementPath& path = BuildPath(platform, points, after);
        platforms.pathParts.push_back(path);
        if (last && !level.Portals.empty()) BuildPortalRow(platform, path, level);
        BuildEnemies(platform, component, description, points.front(), sky, static_cast<int>(i));
        for (const PlacedTemplate& trap : description.Traps)
            Place(platform, trap, Quaternion::Euler(0.0f, trap.Yaw, 0.0f));

        platforms.Platforms.push_back(component);
        if (!description.JumpPlatfotm) ++platforms.ActivePlatformsCount;
    }

    BuildSpinner(root, ToVector(level.Platforms.front().Position), mode, sky, -1.0f);

    // The graffiti's painting is the point faced when no enemy is left.
    const PlatformDescription& lastPlatform = level.Platforms.back();
    const Decoration graffiti = BuildDecoration(world, mode, DecorationKind::Graffiti, &root.transform(), sky);
    graffiti.Root->transform().SetLocalPosition(
        level.Graffity.empty() ? ToVector(lastPlatform.Position) + Vector3(0.0f, 0.0f, lastPlatform.Size[2] / 2.0f - 0.4f)
                               : ToVector(level.Graffity));
    graffiti.Root->transform().SetLocalScale(Vector3(GraffitiScale, GraffitiScale, GraffitiScale));
    graffiti.Root->AddComponent<LevelGame::Environment::Graffiti>();
    platforms.Graffity = *graffiti.Part;
}

} // namespace content::levels
