// A late-game autoplay session of the arena game, headless: a player who has unlocked every weapon and
// bought six damage upgrades, so the horde dies fast and its dead pile up. Game seconds per wall second
// and per CPU second (goal: at least 100 x real time on one core), frame times and peak memory.
#include "content/AssetsDir.hpp"
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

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
#include "engine/storage/KeyValueStore.hpp"
#include "engine/ui/UIInput.hpp"

namespace {

constexpr float FrameStep = 1.0f / 60.0f;

// The arena's record after a long career: all four weapons, damage upgrade six, nothing left to buy.
constexpr const char* LateRecord =
    R"({"MoneyCount":0,"DamageUpgradeLevel":6,"WeaponId":3,"LosesCount":0,"UnlockedWeapons":[0,1,2,3],)"
    R"("IsFirstStart":false,"IsAbilityFirstShow":false,"IsVibroEnabled":true})";

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_LateGameSession(benchmark::State& state) {
    const int gameSeconds = static_cast<int>(state.range(0));
    for (auto _ : state) {
        app::ScratchStore store;
        engine::KeyValueStore::Default().Set("Progress", LateRecord);
        engine::Random::InitState(1);
        engine::World                 world;
        app::autoplay::AutoplayDriver driver(app::autoplay::AutoplayDriver::Settings{1, 0});
        content::GameCatalog::Find("arena")->Boot();
        app::stress::FrameTimes all;
        const int               frames   = gameSeconds * 60;
        const auto              start    = std::chrono::steady_clock::now();
        const double            cpuStart = ThreadCpuSeconds();
        for (int i = 0; i < frames; ++i) {
            driver.Feed();
            engine::UIInput::Process();
            const auto frameStart = std::chrono::steady_clock::now();
            world.Frame(FrameStep);
            all.Add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart).count());
        }
        const double cpu  = ThreadCpuSeconds() - cpuStart;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        int          kills = 0;
        for (const auto& run : driver.runs()) kills += run.Kills;
        state.counters["game_s_per_wall_s"] = gameSeconds / wall;
        state.counters["game_s_per_cpu_s"]  = gameSeconds / cpu;
        state.counters["runs"]              = static_cast<double>(driver.runs().size());
        state.counters["kills_in_runs"]     = kills; // finished runs only
        state.counters["mean_ms"]           = all.MeanMs();
        state.counters["p99_ms"]            = all.PercentileMs(99.0);
        state.counters["peak_MB"]           = static_cast<double>(app::stress::PeakResidentBytes()) / (1024.0 * 1024.0);
    }
}
BENCHMARK(BM_LateGameSession)->Arg(600)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    engine::Resources::SetAssetRoot(CONTENT_ASSETS_DIR);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
