// What showing a world under a sky costs the level game: building one scenery variant (the first time
// it is shown), and the entities and renderers it brings.
#include <benchmark/benchmark.h>

#include "content/AssetsDir.hpp"
#include "content/levels/Scenery.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace {

void BM_BuildSceneryVariant(benchmark::State& state) {
    engine::Resources::SetAssetRoot(CONTENT_ASSETS_DIR);
    const auto mode = static_cast<LevelModes>(state.range(0));
    const auto sky  = static_cast<LevelGame::Configs::SkyBoxes>(state.range(1));
    std::size_t entities = 0, renderers = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::World world;
        state.ResumeTiming();
        engine::Entity& variant = content::levels::BuildSceneryVariant(world, mode, sky);
        state.PauseTiming();
        entities  = world.EntityCount();
        renderers = variant.GetComponentsInChildren<engine::MeshRenderer>(true).size();
        state.ResumeTiming();
    }
    state.SetLabel(std::string(LevelModesName(mode)) + " " + std::string(LevelGame::Configs::SkyBoxesName(sky)));
    state.counters["entities"]  = static_cast<double>(entities);
    state.counters["renderers"] = static_cast<double>(renderers);
}
// Each world by day and by night.
BENCHMARK(BM_BuildSceneryVariant)->ArgsProduct({{0, 1, 2, 3}, {0, 2}})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
