// A normal autoplay session of the arena game, headless: game seconds per wall second (goal: at least
// 100 x real time on one core), frame times, peak memory (goal: under 200 MB) and heap allocations per
// frame while a run is under way (bullets and markers are pooled, so they add none).
#include "content/AssetsDir.hpp"
#include <benchmark/benchmark.h>

#include <chrono>

// The driver and the counting allocator are part of the executable: compile them in here.
#include "app/AllocationCounting.cpp"
#include "app/AutoplayDriver.cpp"
#include "app/AutoplayPolicy.cpp"
#include "app/AutoplayRecorder.cpp"
#include "app/AutoplayScreen.cpp"
#include "app/AutoplaySummary.cpp"
#include "app/FrameStats.cpp"
#include "app/ScratchStore.cpp"

#include "content/GameCatalog.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/UIInput.hpp"

namespace {

constexpr float FrameStep = 1.0f / 60.0f;

void BM_AutoplaySession(benchmark::State& state) {
    const int gameSeconds = static_cast<int>(state.range(0));
    for (auto _ : state) {
        app::ScratchStore store;
        engine::Random::InitState(1);
        engine::World                   world;
        app::autoplay::AutoplayDriver   driver(app::autoplay::AutoplayDriver::Settings{1, 0});
        content::GameCatalog::Find("arena")->Boot();
        app::stress::FrameTimes all, inRun;
        std::uint64_t           runAllocations = 0;
        const int               frames         = gameSeconds * 60;
        const auto              start          = std::chrono::steady_clock::now();
        // The frame loop's order: the driver's input after the platform's events, taps, then the frame.
        for (int i = 0; i < frames; ++i) {
            driver.Feed();
            engine::UIInput::Process();
            const bool          running     = driver.lastView().Window == app::autoplay::ShownWindow::Game;
            const std::uint64_t allocations = app::stress::AllocationCount();
            const auto          frameStart  = std::chrono::steady_clock::now();
            world.Frame(FrameStep);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart).count();
            all.Add(ms);
            if (running) {
                inRun.Add(ms);
                runAllocations += app::stress::AllocationCount() - allocations;
            }
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["game_s_per_wall_s"]     = gameSeconds / wall;
        state.counters["runs"]                  = static_cast<double>(driver.runs().size());
        state.counters["mean_ms"]               = all.MeanMs();
        state.counters["p99_ms"]                = all.PercentileMs(99.0);
        state.counters["run_p99_ms"]            = inRun.PercentileMs(99.0);
        state.counters["run_allocs_per_frame"]  = inRun.count() ? static_cast<double>(runAllocations) / inRun.count() : 0.0;
        state.counters["peak_MB"]               = static_cast<double>(app::stress::PeakResidentBytes()) / (1024.0 * 1024.0);
    }
}
BENCHMARK(BM_AutoplaySession)->Arg(600)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    engine::Resources::SetAssetRoot(CONTENT_ASSETS_DIR);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
