// A late-game autoplay session of the arena game, headless: a player who has unlocked every weapon and
// bought six damage upgrades, so the horde dies fast and its dead pile up. Game seconds per wall second
// and per CPU second (goal: at least 100 x real time on one core), frame times and peak memory, pooled over
// five seeds.
#include "content/AssetsDir.hpp"
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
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

struct SessionFigures {
    double CpuSeconds = 0.0;
    double WallSeconds = 0.0;
    int    Runs = 0;
    int    Kills = 0; // in finished runs
};

SessionFigures PlaySession(std::uint64_t seed, int gameSeconds, app::stress::FrameTimes& frames) {
    app::ScratchStore store;
    engine::KeyValueStore::Default().Set("Progress", LateRecord);
    engine::Random::InitState(seed);
    engine::World                 world;
    app::autoplay::AutoplayDriver driver(app::autoplay::AutoplayDriver::Settings{seed, 0});
    content::GameCatalog::Find("arena")->Boot();
    const auto   start    = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuSeconds();
    for (int i = 0; i < gameSeconds * 60; ++i) {
        driver.Feed();
        engine::UIInput::Process();
        const auto frameStart = std::chrono::steady_clock::now();
        world.Frame(FrameStep);
        frames.Add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart).count());
    }
    SessionFigures figures;
    figures.CpuSeconds  = ThreadCpuSeconds() - cpuStart;
    figures.WallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    figures.Runs        = static_cast<int>(driver.runs().size());
    for (const auto& run : driver.runs()) figures.Kills += run.Kills;
    return figures;
}

// One session per seed: how long the driver survives decides how big the horde grows, and a small change
// to the physics changes that, so a single seed swings the figure by half. The pooled factor is the goal.
void BM_LateGameSession(benchmark::State& state) {
    const int gameSeconds = static_cast<int>(state.range(0));
    const int seeds       = static_cast<int>(state.range(1));
    for (auto _ : state) {
        app::stress::FrameTimes all;
        double                  cpu = 0.0, wall = 0.0, slowest = 1e9, fastest = 0.0;
        int                     runs = 0, kills = 0;
        for (int seed = 1; seed <= seeds; ++seed) {
            const SessionFigures figures = PlaySession(static_cast<std::uint64_t>(seed), gameSeconds, all);
            cpu += figures.CpuSeconds;
            wall += figures.WallSeconds;
            runs += figures.Runs;
            kills += figures.Kills;
            slowest = std::min(slowest, gameSeconds / figures.CpuSeconds);
            fastest = std::max(fastest, gameSeconds / figures.CpuSeconds);
        }
        const double played = static_cast<double>(gameSeconds) * seeds;
        state.counters["game_s_per_wall_s"]   = played / wall;
        state.counters["game_s_per_cpu_s"]    = played / cpu;
        state.counters["slowest_seed_factor"] = slowest;
        state.counters["fastest_seed_factor"] = fastest;
        state.counters["runs"]                = runs;
        state.counters["kills_in_runs"]       = kills; // finished runs only
        state.counters["mean_ms"]             = all.MeanMs();
        state.counters["p99_ms"]              = all.PercentileMs(99.0);
        state.counters["peak_MB"]             = static_cast<double>(app::stress::PeakResidentBytes()) / (1024.0 * 1024.0);
    }
}
BENCHMARK(BM_LateGameSession)->Args({600, 5})->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) {
    engine::Resources::SetAssetRoot(CONTENT_ASSETS_DIR);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
