// The level game played by its autoplay driver, headless, from a fresh data folder: game seconds per
// second of this thread's CPU time (goal: at least 100 x real time on one core), the p99 frame time of
// the whole session and of its busiest level (the level whose p99 is worst), and the peak memory (goal:
// under 200 MB). The figures are reported, not judged.
#include "content/AssetsDir.hpp"
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

// The driver and the counting allocator are part of the executable: compile them in here.
#include "app/AllocationCounting.cpp"
#include "app/AutoplayScreen.cpp"
#include "app/FrameStats.cpp"
#include "app/LevelAutoplayDriver.cpp"
#include "app/LevelAutoplayPolicy.cpp"
#include "app/LevelAutoplayRecorder.cpp"
#include "app/LevelAutoplayScreen.cpp"
#include "app/LevelAutoplaySummary.cpp"
#include "app/ScratchStore.cpp"

#include "content/GameCatalog.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/StartupHooks.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/UIInput.hpp"

namespace {

constexpr float FrameStep = 1.0f / 60.0f;

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_LevelAutoplaySession(benchmark::State& state) {
    const int gameSeconds = static_cast<int>(state.range(0));
    for (auto _ : state) {
        app::ScratchStore store;
        engine::Random::InitState(1);
        engine::World world;
        engine::StartupHooks::RunAll();
        app::autoplay::LevelAutoplayDriver::Settings settings;
        settings.Seed = 1;
        app::autoplay::LevelAutoplayDriver driver(settings);
        const content::GameEntry*          game = content::GameCatalog::Find("levels");
        if (game->CheckAssets) game->CheckAssets();
        game->Boot();

        app::stress::FrameTimes all, level;
        double                  busiestP99 = 0.0;
        std::string             busiest;
        std::size_t             levelsSeen = 0;
        const int               frames     = gameSeconds * 60;
        const double            cpuStart   = ThreadCpuSeconds();
        for (int i = 0; i < frames; ++i) {
            driver.Feed();
            engine::UIInput::Process();
            const double start = ThreadCpuSeconds();
            world.Frame(FrameStep);
            const double ms = (ThreadCpuSeconds() - start) * 1000.0;
            all.Add(ms);
            level.Add(ms);
            // A level's frames run from the end of the one before (its result screen and the lobby between
            // are cheap) to its own end.
            if (driver.levels().size() != levelsSeen) {
                levelsSeen                              = driver.levels().size();
                const app::autoplay::LevelRecord& ended = driver.levels().back();
                if (const double p99 = level.PercentileMs(99.0); p99 > busiestP99) {
                    busiestP99 = p99;
                    busiest    = ended.World + std::to_string(ended.Level) + " (" + std::to_string(ended.Kills) + " kills)";
                }
                level.Clear();
            }
        }
        const double cpu = ThreadCpuSeconds() - cpuStart;
        int          won = 0;
        for (const auto& l : driver.levels()) won += l.Result == "Win" ? 1 : 0;
        state.counters["game_s_per_cpu_s"] = gameSeconds / cpu;
        state.counters["levels"]           = static_cast<double>(driver.levels().size());
        state.counters["won"]              = won;
        state.counters["mean_ms"]          = all.MeanMs();
        state.counters["p99_ms"]           = all.PercentileMs(99.0);
        state.counters["busiest_p99_ms"]   = busiestP99;
        state.counters["peak_MB"]          = static_cast<double>(app::stress::PeakResidentBytes()) / (1024.0 * 1024.0);
        state.SetLabel("busiest level: " + busiest);
    }
}
BENCHMARK(BM_LevelAutoplaySession)->Arg(1800)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    engine::Resources::SetAssetRoot(CONTENT_ASSETS_DIR);
    engine::Log::SetConsoleEnabled(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
