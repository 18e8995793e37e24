// Frame time of update plus physics in a run with N enemies closing in on the player while the weapon
// fires: mean and p99 (goal: p99 at most 4 ms at N = 200 on one core), heap allocations per frame and
// peak memory (goal: under 200 MB). The same scene runs from the executable: arena --headless --stress N.
#include "content/AssetsDir.hpp"
#include <benchmark/benchmark.h>

// The stress scene and the counting allocator are part of the executable: compile them in here.
#include "app/AllocationCounting.cpp"
#include "app/AutoplayScreen.cpp"
#include "app/FrameStats.cpp"
#include "app/ScratchStore.cpp"
#include "app/StressScene.cpp"

#include "engine/core/Resources.hpp"

namespace {

constexpr int WarmupFrames   = 240; // the rings close in on the player
constexpr int MeasuredFrames = 600;

void BM_StressFrame(benchmark::State& state) {
    app::ScratchStore        store;
    app::stress::StressScene scene(static_cast<int>(state.range(0)));
    app::stress::StressFigures figures;
    for (auto _ : state) figures = scene.Measure(WarmupFrames, MeasuredFrames);
    state.counters["mean_ms"]          = figures.MeanMs;
    state.counters["p99_ms"]           = figures.P99Ms;
    state.counters["max_ms"]           = figures.MaxMs;
    state.counters["allocs_per_frame"] = figures.AllocationsPerFrame;
    state.counters["alive_at_end"]     = figures.LivingAtEnd;
    state.counters["peak_MB"]          = static_cast<double>(figures.PeakResidentBytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_StressFrame)->Arg(50)->Arg(200)->Arg(500)->Arg(1000)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);

// A steady horde of N while the kills pile up: p99 of the first measured minute against the last
// (goal: frame time does not grow with the kills).
void BM_StressChurn(benchmark::State& state) {
    app::ScratchStore        store;
    app::stress::StressScene scene(static_cast<int>(state.range(0)));
    app::stress::ChurnFigures figures;
    for (auto _ : state) figures = scene.MeasureChurn(app::stress::ChurnWarmupMinutes, static_cast<int>(state.range(1)));
    const app::stress::ChurnMinute& first = figures.Minutes.front();
    const app::stress::ChurnMinute& last  = figures.Minutes.back();
    state.counters["kills"]           = last.KillsSoFar;
    state.counters["first_p99_ms"]    = first.P99Ms;
    state.counters["last_p99_ms"]     = last.P99Ms;
    state.counters["first_mean_ms"]   = first.MeanMs;
    state.counters["last_mean_ms"]    = last.MeanMs;
    state.counters["last_entities"]   = static_cast<double>(last.Entities);
}
BENCHMARK(BM_StressChurn)->Args({50, 20})->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    engine::Resources::SetAssetRoot(CONTENT_ASSETS_DIR);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
