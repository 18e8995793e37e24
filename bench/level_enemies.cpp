// What the level game's ragdoll enemies cost a frame: a platform of awake enemies walking in place, the same
// number lying dead, and the building of one enemy (a level build makes one per enemy it places).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "content/AssetsDir.hpp"
#include "content/levels/LevelBuilder.hpp"
#include "content/levels/LevelEnemyPrefabs.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "game/levels/Enemies/CommonEnemy.hpp"

namespace {

void Prepare() {
    engine::Log::SetConsoleEnabled(false);
    engine::Resources::SetAssetRoot(CONTENT_ASSETS_DIR);
    content::levels::RegisterLevelTemplates();
}

// A floor and `count` enemies of the world's commons in rows on it.
std::vector<LevelGame::Enemies::CommonEnemy*> Platform(engine::World& world, int count) {
    engine::Entity& floor = world.CreateEntity("Floor");
    floor.transform().SetPosition(engine::Vector3(0, -0.5f, 0));
    floor.AddComponent<engine::BoxCollider>(engine::Vector3(40, 1, 40));
    const std::vector<std::string> kinds = content::levels::CommonEnemyPaths("Default");
    std::vector<LevelGame::Enemies::CommonEnemy*> enemies;
    // Placed before they wake, as a level build places them: a living ragdoll is never teleported.
    world.BeginBuild();
    for (int i = 0; i < count; ++i) {
        engine::Entity& enemy = world.Instantiate(kinds[static_cast<std::size_t>(i) % kinds.size()]);
        enemy.transform().SetPosition(engine::Vector3(static_cast<float>(i % 6) * 1.5f - 4.0f, 0, static_cast<float>(i / 6) * 2.0f));
        enemies.push_back(enemy.GetComponent<LevelGame::Enemies::CommonEnemy>());
    }
    world.EndBuild();
    world.Frames(2);
    return enemies;
}

void BM_AwakeEnemiesFrame(benchmark::State& state) {
    Prepare();
    engine::World world;
    for (auto* enemy : Platform(world, static_cast<int>(state.range(0)))) enemy->Activate();
    world.Seconds(1.5f); // calm again after waking
    for (auto _ : state) world.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_AwakeEnemiesFrame)->Arg(6)->Arg(12)->Arg(24)->Unit(benchmark::kMicrosecond);

void BM_DeadBodiesFrame(benchmark::State& state) {
    Prepare();
    engine::World world;
    for (auto* enemy : Platform(world, static_cast<int>(state.range(0)))) {
        enemy->Activate();
        enemy->Damage(1000.0f);
    }
    world.Seconds(4.0f); // the bodies come to rest
    for (auto _ : state) world.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_DeadBodiesFrame)->Arg(6)->Arg(12)->Arg(24)->Unit(benchmark::kMicrosecond);

void BM_BuildEnemy(benchmark::State& state) {
    Prepare();
    engine::World world;
    const std::string path = content::levels::BossEnemyPath("Fantasy");
    for (auto _ : state) {
        engine::Entity& enemy = world.Instantiate(path);
        state.PauseTiming();
        world.Destroy(enemy);
        world.Frame(1.0f / 60.0f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildEnemy)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
