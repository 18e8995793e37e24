// The level flow's costs a player could feel: checking every level when the level scene starts, and the
// rebuild of a level on retry or next level (one frame).
#include <benchmark/benchmark.h>

#include "content/AssetsDir.hpp"
#include "content/levels/LevelBuilder.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "game/levels/GameEvents.hpp"
#include "game/levels/LevelSpawner.hpp"
#include "game/levels/Managers/GameManager.hpp"
#include "game/levels/Utility/SocialSdkInitialize.hpp"

namespace {

void Prepare() {
    engine::Log::SetConsoleEnabled(false);
    engine::Resources::SetAssetRoot(CONTENT_ASSETS_DIR);
    content::levels::RegisterLevelTemplates();
}

void BM_CheckEveryLevelAtStart(benchmark::State& state) {
    Prepare();
    for (auto _ : state) benchmark::DoNotOptimize(content::levels::LoadLevelConfigs());
}
BENCHMARK(BM_CheckEveryLevelAtStart)->Unit(benchmark::kMicrosecond);

void BM_RebuildLevel(benchmark::State& state) {
    Prepare();
    engine::World world;
    world.BeginBuild();
    world.CreateEntity("SocialSdk").AddComponent<LevelGame::Utility::SocialSdkInitialize>();
    engine::Entity& managers = world.CreateEntity("GameManager");
    managers.AddComponent<LevelGame::LevelSpawner>().SetLevelConfigs(content::levels::LoadLevelConfigs());
    managers.AddComponent<LevelGame::Managers::GameManager>();
    world.EndBuild();
    world.Frames(1);
    for (auto _ : state) {
        LevelGame::GameEvents::RefreshLevel.Raise();
        world.Frame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_RebuildLevel)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
