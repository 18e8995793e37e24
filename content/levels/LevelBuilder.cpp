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
#include "game/levels/Enemies/Enemy.hpp"
#include "game/levels/Managers/PlatformsManager.hpp"
#include "game/levels/Platform.hpp"

namespace content::levels {

namespace {

using engine::Color;
using engine::Entity;
using engine::Quaternion;
using engine::Vector3;

// Where the player's body turns when a platform has no enemy left, past the last platform.
const Vector3 GraffityBeyondLast(0.0f, 2.5f, 14.0f);

Vector3 ToVector(const std::vector<float>& v) { return Vector3(v[0], v[1], v[2]); }

// Turned about the vertical only, towards `to`; unturned when `to` is straight above or below.
Quaternion Facing(const Vector3& from, const Vector3& to) {
    Vector3 direction = to - from;
    direction.y       = 0.0f;
    if (direction.sqrMagnitude() < 1e-6f) return Quaternion::identity;
    return Quaternion::LookRotation(direction.normalized());
}

// Grass on an earth block; a jump platform's top is painted so that the player sees it will be left at once.
const std::shared_ptr<engine::Material>& TopMaterial(bool jump) {
    static const auto ordinary = engine::Material::Create(Color(0.36f, 0.78f, 0.45f), "LevelPlatformTop");
    static const auto jumping  = engine::Material::Create(Color(0.95f, 0.62f, 0.20f), "LevelJumpPlatformTop");
    return jump ? jumping : ordinary;
}

const std::shared_ptr<engine::Material>& SideMaterial() {
    static const auto side = engine::Material::Create(Color(0.55f, 0.40f, 0.28f), "LevelPlatformSide");
    return side;
}

constexpr float TopThickness = 0.2f;

// The path's points in level space: the platform's top centre plus each point's offset.
std::vector<Vector3> PathPoints(const PlatformDescription& platform) {
    std::vector<Vector3> points;
    for (const auto& point : platform.Path) points.push_back(ToVector(platform.Position) + ToVector(point));
    return points;
}

// Each point looks along the run: to the next point, or from the last to where the player lands next.
Entity& BuildPath(Entity& platform, const std::vector<Vector3>& points, const Vector3& after) {
    engine::World& world = platform.world();
    Entity& path = world.CreateEntity("Path", &platform.transform());
    const Vector3 origin = platform.transform().localPosition();
    for (std::size_t i = 0; i < points.size(); ++i) {
        Entity& point = world.CreateEntity("Point_" + std::to_string(i), &path.transform());
        const Vector3& next = i + 1 < points.size() ? points[i + 1] : after;
        point.transform().SetLocalPositionAndRotation(points[i] - origin, Facing(points[i], next));
    }
    return path;
}

void BuildBody(Entity& platform, const PlatformDescription& description) {
    const Vector3  size  = ToVector(description.Size);
    engine::World& world = platform.world();
    Entity& body = world.CreateEntity("Body", &platform.transform());
    body.transform().SetLocalPosition(Vector3(0.0f, -size.y / 2.0f, 0.0f));
    body.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(size), SideMaterial());
    body.AddComponent<engine::BoxCollider>(size);

    Entity& top = world.CreateEntity("Top", &platform.transform());
    top.transform().SetLocalPosition(Vector3(0.0f, -TopThickness / 2.0f + 0.01f, 0.0f));
    top.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(Vector3(size.x + 0.2f, TopThickness, size.z + 0.2f)),
                                           TopMaterial(description.JumpPlatfotm));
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
    engine::World& world    = root.world();
    auto&          platforms = root.AddComponent<LevelGame::Managers::PlatformsManager>();

    const std::size_t count = level.Platforms.size();
    const auto        sky   = LevelGame::Configs::ParseSkyBoxes(level.SkyBox).value_or(LevelGame::Configs::SkyBoxes::Day);
    for (std::size_t i = 0; i < count; ++i) {
        const PlatformDescription& description = level.Platforms[i];
        const std::vector<Vector3> points      = PathPoints(description);
        const bool                 last        = i + 1 == count;
        const Vector3 after = last ? points.back() + Vector3::forward : PathPoints(level.Platforms[i + 1]).front();

        Entity& platform = world.CreateEntity("Platform_" + std::to_string(i), &root.transform());
        platform.transform().SetLocalPosition(ToVector(description.Position));
        auto& component        = platform.AddComponent<LevelGame::Platform>();
        component.JumpPlatfotm = description.JumpPlatfotm;
        BuildBody(platform, description);
        platforms.pathParts.push_back(BuildPath(platform, points, after));
        BuildEnemies(platform, component, description, points.front(), sky, static_cast<int>(i));
        for (const PlacedTemplate& trap : description.Traps)
            Place(platform, trap, Quaternion::Euler(0.0f, trap.Yaw, 0.0f));

        platforms.Platforms.push_back(component);
        if (!description.JumpPlatfotm) ++platforms.ActivePlatformsCount;
    }

    Entity& graffity = world.CreateEntity("Graffity", &root.transform());
    graffity.transform().SetLocalPosition(level.Graffity.empty()
                                              ? ToVector(level.Platforms.back().Position) + GraffityBeyondLast
                                              : ToVector(level.Graffity));
    platforms.Graffity = graffity;
}

} // namespace content::levels
