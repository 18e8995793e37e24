/*
 * Builds the arena's two scenes in code and registers the builders under their scene names. The
 * boot scene holds a single entity with the bootstrapper. The level scene sets the sky and ambient
 * light, then adds a sun, a first camera, the floor and walls, the spawn area and the tagged
 * starting point. The floor, the walls and the spawn area take their measures from one constant.
 */
#include "content/arena/ArenaContent.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderSettings.hpp"
#include "game/arena/EnemyGroup/SpawnArea.hpp"
#include "game/arena/Infrastructure/GameBootstrapper.hpp"
#include "game/arena/Infrastructure/States/LoadLevelState.hpp"

namespace content::arena {

namespace {

using engine::Color;
using engine::Vector3;

// Distance from the centre to the middle line of each wall. The floor's side (60) and the spawn
// area's arguments (25.5) follow from it, but the tile loop has its own numbers and reaches 3 * 8
// + 4 = 28, so it must be changed by hand if this shrinks.
constexpr float ArenaHalfSize = 30.0f;

void BuildBoot(engine::Scene& scene) {
    scene.CreateEntity("GameBootstrapper").AddComponent<Infrastructure::GameBootstrapper>();
}

// The position is the box's centre. Without solid the box is only drawn; with it the collider
// takes the mesh's size, so what is seen is what blocks.
void AddBox(engine::Scene& scene, const char* name, Vector3 position, Vector3 size, const std::shared_ptr<engine::Material>& material,
            bool solid = false) {
    engine::Entity& box = scene.CreateEntity(name);
    box.transform().SetPosition(position);
    box.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(size), material);
    if (solid) box.AddComponent<engine::BoxCollider>(size);
}

void BuildArenaFloor(engine::Scene& scene) {
    auto floor = engine::Material::Create(Color(0.47f, 0.56f, 0.49f), "ArenaFloor");
    auto tiles = engine::Material::Create(Color(0.40f, 0.49f, 0.43f), "ArenaFloorTiles");
    auto walls = engine::Material::Create(Color(0.55f, 0.50f, 0.44f), "ArenaWall");
    // The floor is 1 thick and centred at -0.5, so its top lies at height 0. The tiles span 0 to
    // 0.01, which lifts their tops just clear of it.
    const float size = ArenaHalfSize * 2.0f;
    // The floor and the walls hold the characters up and in; the tiles are only paint.
    AddBox(scene, "Floor", Vector3(0, -0.5f, 0), Vector3(size, 1.0f, size), floor, true);
    // A checker of darker tiles, so that movement across the floor can be seen.
    for (int x = -3; x <= 3; ++x)
        for (int z = -3; z <= 3; ++z)
            if ((x + z) % 2 == 0)
                AddBox(scene, "FloorTile", Vector3(x * 8.0f, 0.005f, z * 8.0f), Vector3(8.0f, 0.01f, 8.0f), tiles);
    // Each wall is 1 thick and centred on the edge, so the inner faces stand at 29.5. The north
    // and south walls are 62 long and reach past the outer faces of the other two at 30.5, which
    // closes the corners.
    const float wallHeight = 2.0f;
    AddBox(scene, "WallNorth", Vector3(0, wallHeight / 2, ArenaHalfSize), Vector3(size + 2, wallHeight, 1), walls, true);
    AddBox(scene, "WallSouth", Vector3(0, wallHeight / 2, -ArenaHalfSize), Vector3(size + 2, wallHeight, 1), walls, true);
    AddBox(scene, "WallEast", Vector3(ArenaHalfSize, wallHeight / 2, 0), Vector3(1, wallHeight, size), walls, true);
    AddBox(scene, "WallWest", Vector3(-ArenaHalfSize, wallHeight / 2, 0), Vector3(1, wallHeight, size), walls, true);
}

void BuildLevel0(engine::Scene& scene) {
    engine::RenderSettings::SetSkybox(engine::SkyMaterial::Create("ArenaSky", Color(0.28f, 0.47f, 0.80f),
                                                                  Color(0.86f, 0.82f, 0.74f), Color(0.35f, 0.33f, 0.31f)));
    engine::RenderSettings::SetAmbientLight(Color(0.42f, 0.44f, 0.50f));

    engine::Entity& sun = scene.CreateEntity("Directional Light");
    sun.transform().SetEulerAngles(Vector3(50.0f, -30.0f, 0.0f));
    sun.AddComponent<engine::Light>();

    engine::Entity& camera = scene.CreateEntity("Main Camera");
    // The player brings the camera that follows it; this one shows the arena until then.
    camera.transform().SetPosition(Vector3(0.0f, 16.0f, -11.0f));
    // LookAt works from the current position, so the position has to be set first.
    camera.transform().LookAt(Vector3(0.0f, 0.0f, 1.5f));
    camera.AddComponent<engine::Camera>().SetFieldOfView(50.0f);

    BuildArenaFloor(scene);
    // Groups appear inside the walls, with room around the point for the widest formation (3 m and a
    // body) and the walls' half metre.
    scene.CreateEntity("SpawnArea").AddComponent<EnemyGroup::SpawnArea>(ArenaHalfSize - 4.5f, ArenaHalfSize - 4.5f);

    engine::Entity& initialPoint = scene.CreateEntity("PlayerInitialPoint");
    // The tag comes from LoadLevelState's own constant, so the scene and the state that uses it
    // cannot drift apart.
    initialPoint.SetTag(Infrastructure::States::LoadLevelState::PlayerInitialPointTag);
}

} // namespace

void RegisterScenes() {
    engine::SceneManager::RegisterScene(BootSceneName, BuildBoot);
    engine::SceneManager::RegisterScene(ArenaSceneName, BuildLevel0);
}

} // namespace content::arena
