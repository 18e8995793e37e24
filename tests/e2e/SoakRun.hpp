#pragma once
// A long autoplay session in this process, headless, watched for failures, memory growth and frame
// times that creep up as the kills pile up.
#include "content/AssetsDir.hpp"
#include <algorithm>
#include <ctime>
#include <cstdio>
#include <string>
#include <vector>

#include "app/AutoplayDriver.hpp"
#include "app/FrameStats.hpp"
#include "app/ScratchStore.hpp"
#include "content/GameCatalog.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/UIInput.hpp"
#include "game/arena/Services/AllServices.hpp"
#include "game/arena/Services/TargetsObserver/ITargetsObserver.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace e2e {

// The resident memory once the allocator has handed back what it holds free: what the game keeps,
// not the high-water mark of the busiest moment so far.
inline std::size_t RetainedBytes() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    return app::stress::ResidentBytes();
}

// Frames are timed by the CPU time of this thread, not by the wall clock: a long run shares the
// machine with other work, and a frame that waited for the processor did not cost more.
inline double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The log keeps its newest lines only: a long run takes its error lines out now and then.
inline void TakeErrorLines(std::vector<std::string>& failures) {
    for (const engine::LogEntry& entry : engine::Log::Entries())
        if (entry.Level == engine::LogLevel::Error) failures.push_back(entry.Text);
    engine::Log::ClearCaptured();
}

inline int LivingEnemies() {
    const auto* observer = Services::AllServices::Container().Single<Services::TargetsObserver::ITargetsObserver>();
    return observer ? static_cast<int>(observer->ActiveTargets().size()) : 0;
}

struct SoakFigures {
    int                      Runs = 0;
    int                      Kills = 0;
    double                   FirstMinuteP99Ms = 0.0;  // of the session
    double                   LastMinuteP99Ms  = 0.0;
    int                      LongestRunKills           = 0; // the run with the most kills, where debris piles up most
    double                   LongestRunFirstMinuteP99Ms = 0.0;
    double                   LongestRunLastMinuteP99Ms  = 0.0;
    // The same moment of play, a fresh run's first minute, before and after all the kills: what
    // left-over debris would slow down shows here, and a horde that grows within one run does not.
    double                   FirstRunFirstMinuteP99Ms = 0.0;
    double                   LastRunFirstMinuteP99Ms  = 0.0;
    double                   FirstRunFirstMinuteEnemies = 0.0; // living enemies, on average over that minute
    double                   LastRunFirstMinuteEnemies  = 0.0;
    // Memory kept as a run starts (the last run's scene gone, the new one fresh): at the first start after
    // the warm-up and at the last one. The end of the session may fall in the middle of a run with
    // hundreds of enemies alive, which says nothing about growth.
    std::size_t              ResidentAfterWarmup = 0; // bytes
    std::size_t              ResidentAtEnd       = 0;
    std::size_t              PeakResident        = 0;
    std::size_t              PeakEntities        = 0; // sampled every game minute
    std::size_t              EntitiesAtEnd       = 0;
    std::vector<std::string> Failures;                // error lines of the log

    static double Change(double from, double to) { return from > 0.0 ? (to / from - 1.0) * 100.0 : 0.0; }

    std::string ToText() const {
        char line[900];
        std::snprintf(line, sizeof line,
                      "soak: %d runs, %d kills; p99 frame in a run's first minute %.3f ms in the first run, %.3f ms in the "
                      "last (%+.1f %%), with %.1f and %.1f enemies alive on average; %.3f ms in the session's first minute, %.3f ms in its last (%+.1f %%); "
                      "in its longest run (%d kills) %.3f ms in the first minute, %.3f ms in the last (%+.1f %%); "
                      "memory kept at a run's start %.1f MB after the warm-up, %.1f MB at the last, peak %.1f MB; entities %zu at the end, peak %zu; "
                      "%zu error line(s)\n",
                      Runs, Kills, FirstRunFirstMinuteP99Ms, LastRunFirstMinuteP99Ms,
                      Change(FirstRunFirstMinuteP99Ms, LastRunFirstMinuteP99Ms), FirstRunFirstMinuteEnemies,
                      LastRunFirstMinuteEnemies, FirstMinuteP99Ms, LastMinuteP99Ms,
                      Change(FirstMinuteP99Ms, LastMinuteP99Ms),
                      LongestRunKills, LongestRunFirstMinuteP99Ms, LongestRunLastMinuteP99Ms,
                      Change(LongestRunFirstMinuteP99Ms, LongestRunLastMinuteP99Ms),
                      ResidentAfterWarmup / 1048576.0, ResidentAtEnd / 1048576.0, PeakResident / 1048576.0, EntitiesAtEnd, PeakEntities, Failures.size());
        return line;
    }
};

// Plays `gameSeconds` of game time with the autoplay driver in the frame loop's order; the first and the
// last minute are timed, and the resident memory is read once `warmupSeconds` have passed.
inline SoakFigures Soak(double gameSeconds, double warmupSeconds, std::uint64_t seed = 2026) {
    constexpr float FrameStep      = 1.0f / 60.0f;
    constexpr int   FramesInMinute = 60 * 60;
    app::ScratchStore store;
    engine::Resources::SetAssetRoot(CONTENT_ASSETS_DIR);
    engine::Random::InitState(seed);
    engine::Log::ClearCaptured();
    SoakFigures figures;
    {
        engine::World                 world;
        app::autoplay::AutoplayDriver driver(app::autoplay::AutoplayDriver::Settings{seed, 0});
        content::GameCatalog::Find("arena")->Boot();
        const auto frames       = static_cast<long>(gameSeconds * 60.0);
        const auto warmupFrames = static_cast<long>(warmupSeconds * 60.0);
        app::stress::FrameTimes first, last;
        // The current run's first minute, and its latest minute as a ring.
        app::stress::FrameTimes runFirst;
        std::vector<double>     runLatest(FramesInMinute, 0.0);
        long                    runFrames = 0;
        long                    runFirstEnemies = 0;
        std::size_t             runsSeen  = 0;
        auto                    endRun    = [&] {
            const auto& run = driver.runs().back();
            if (runFrames >= FramesInMinute) {
                const double p99     = runFirst.PercentileMs(99.0);
                const double enemies = static_cast<double>(runFirstEnemies) / FramesInMinute;
                if (figures.FirstRunFirstMinuteP99Ms == 0.0) {
                    figures.FirstRunFirstMinuteP99Ms   = p99;
                    figures.FirstRunFirstMinuteEnemies = enemies;
                }
                figures.LastRunFirstMinuteP99Ms   = p99;
                figures.LastRunFirstMinuteEnemies = enemies;
            }
            if (run.Kills > figures.LongestRunKills && runFrames >= FramesInMinute) {
                app::stress::FrameTimes latest;
                for (double ms : runLatest) latest.Add(ms);
                figures.LongestRunKills            = run.Kills;
                figures.LongestRunFirstMinuteP99Ms = runFirst.PercentileMs(99.0);
                figures.LongestRunLastMinuteP99Ms  = latest.PercentileMs(99.0);
            }
            runFirst.Clear();
            runFrames       = 0;
            runFirstEnemies = 0;
        };
        for (long i = 0; i < frames; ++i) {
            driver.Feed();
            engine::UIInput::Process();
            const double start = ThreadCpuMs();
            world.Frame(FrameStep);
            const double ms    = ThreadCpuMs() - start;
            if (i < FramesInMinute) first.Add(ms);
            if (i >= frames - FramesInMinute) last.Add(ms);
            // A run's clock runs from its start (the weapon is made) to its end, lobby frames aside.
            if (driver.inRun()) {
                if (runFrames == 0 && i >= warmupFrames) {
                    figures.ResidentAtEnd = RetainedBytes();
                    if (figures.ResidentAfterWarmup == 0) figures.ResidentAfterWarmup = figures.ResidentAtEnd;
                }
                if (runFrames < FramesInMinute) {
                    runFirst.Add(ms);
                    runFirstEnemies += LivingEnemies();
                }
                runLatest[static_cast<std::size_t>(runFrames % FramesInMinute)] = ms;
                ++runFrames;
            }
            if (driver.runs().size() != runsSeen) {
                runsSeen = driver.runs().size();
                endRun();
            }
            // Every game minute: the error lines, the entity count.
            if (i % FramesInMinute == 0 || i == frames - 1) {
                figures.PeakEntities = std::max(figures.PeakEntities, world.EntityCount());
                TakeErrorLines(figures.Failures);
            }
        }
        if (figures.ResidentAfterWarmup == 0) figures.ResidentAfterWarmup = figures.ResidentAtEnd = RetainedBytes();
        figures.EntitiesAtEnd    = world.EntityCount();
        figures.PeakResident     = app::stress::PeakResidentBytes();
        figures.FirstMinuteP99Ms = first.PercentileMs(99.0);
        figures.LastMinuteP99Ms  = last.PercentileMs(99.0);
        figures.Runs             = static_cast<int>(driver.runs().size());
        for (const auto& run : driver.runs()) figures.Kills += run.Kills;
    }
    return figures;
}

} // namespace e2e
