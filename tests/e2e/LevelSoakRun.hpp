#pragma once
// A long session of the level game with its autoplay driver, in this process and headless, watched for
// error lines, memory that grows from level to level and frames that get slower as the levels go by.
#include "content/AssetsDir.hpp"
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/FrameStats.hpp"
#include "app/LevelAutoplayDriver.hpp"
#include "app/ScratchStore.hpp"
#include "content/GameCatalog.hpp"
#include "e2e/SoakRun.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/StartupHooks.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/UIInput.hpp"

namespace e2e {

struct LevelSoakFigures {
    int                      Levels = 0;
    int                      Wins   = 0;
    int                      Kills  = 0;
    std::vector<std::string> WorldsPlayed; // in the order first seen
    double                   FirstMinuteP99Ms = 0.0;
    double                   LastMinuteP99Ms  = 0.0;
    // Memory kept at the end of a level (its result screen up, the next one not built yet): at the
    // first level to end after the warm-up and at the last one.
    std::size_t              ResidentAfterWarmup = 0;
    std::size_t              ResidentAtEnd       = 0;
    std::size_t              PeakResident        = 0;
    std::size_t              EntitiesAfterWarmup = 0; // at those same moments
    std::size_t              EntitiesAtEnd       = 0;
    std::size_t              PeakEntities        = 0; // sampled every game minute
    std::vector<std::string> Failures;                // error lines of the log

    std::string ToText() const {
        std::string worlds;
        for (const std::string& w : WorldsPlayed) worlds += (worlds.empty() ? "" : ",") + w;
        char line[700];
        std::snprintf(line, sizeof line,
                      "level soak: %d levels (%d won, %d kills) in the worlds %s; p99 frame %.3f ms in the first minute, "
                      "%.3f ms in the last (%+.1f %%); memory kept at a level's end %.1f MB after the warm-up, %.1f MB at the "
                      "last, peak %.1f MB; entities then %zu and %zu, peak %zu; %zu error line(s)\n",
                      Levels, Wins, Kills, worlds.c_str(), FirstMinuteP99Ms, LastMinuteP99Ms,
                      SoakFigures::Change(FirstMinuteP99Ms, LastMinuteP99Ms), ResidentAfterWarmup / 1048576.0,
                      ResidentAtEnd / 1048576.0, PeakResident / 1048576.0, EntitiesAfterWarmup, EntitiesAtEnd, PeakEntities,
                      Failures.size());
        return line;
    }
};

// Plays `gameSeconds` of game time in the frame loop's order, as the executable does with
// `--game levels --autoplay`; memory is first read at the end of a level once `warmupSeconds` have passed.
inline LevelSoakFigures LevelSoak(double gameSeconds, double warmupSeconds, std::uint64_t seed = 2026) {
    constexpr float FrameStep      = 1.0f / 60.0f;
    constexpr long  FramesInMinute = 60 * 60;
    app::ScratchStore store;
    engine::Resources::SetAssetRoot(CONTENT_ASSETS_DIR);
    engine::Random::InitState(seed);
    engine::Log::ClearCaptured();
    LevelSoakFigures figures;
    {
        engine::World world;
        engine::StartupHooks::RunAll();
        app::autoplay::LevelAutoplayDriver::Settings settings;
        settings.Seed = seed;
        app::autoplay::LevelAutoplayDriver driver(settings);
        const content::GameEntry*          game = content::GameCatalog::Find("levels");
        if (game->CheckAssets) game->CheckAssets();
        game->Boot();

        const auto              frames       = static_cast<long>(gameSeconds * 60.0);
        const auto              warmupFrames = static_cast<long>(warmupSeconds * 60.0);
        app::stress::FrameTimes first, last;
        std::size_t             levelsSeen = 0;
        for (long i = 0; i < frames; ++i) {
            driver.Feed();
            engine::UIInput::Process();
            const double start = ThreadCpuMs();
            world.Frame(FrameStep);
            const double ms = ThreadCpuMs() - start;
            if (i < FramesInMinute) first.Add(ms);
            if (i >= frames - FramesInMinute) last.Add(ms);
            if (driver.levels().size() != levelsSeen) {
                levelsSeen = driver.levels().size();
                const std::string& worldCode = driver.levels().back().World;
                if (std::find(figures.WorldsPlayed.begin(), figures.WorldsPlayed.end(), worldCode) == figures.WorldsPlayed.end())
                    figures.WorldsPlayed.push_back(worldCode);
                if (i >= warmupFrames) {
                    figures.ResidentAtEnd = RetainedBytes();
                    figures.EntitiesAtEnd = world.EntityCount();
                    if (figures.ResidentAfterWarmup == 0) {
                        figures.ResidentAfterWarmup = figures.ResidentAtEnd;
                        figures.EntitiesAfterWarmup = figures.EntitiesAtEnd;
                    }
                }
            }
            // Every game minute: the error lines, the entity count.
            if (i % FramesInMinute == 0 || i == frames - 1) {
                figures.PeakEntities = std::max(figures.PeakEntities, world.EntityCount());
                TakeErrorLines(figures.Failures);
            }
        }
        if (figures.ResidentAfterWarmup == 0) {
            figures.ResidentAfterWarmup = figures.ResidentAtEnd = RetainedBytes();
            figures.EntitiesAfterWarmup = figures.EntitiesAtEnd = world.EntityCount();
        }
        figures.PeakResident     = app::stress::PeakResidentBytes();
        figures.FirstMinuteP99Ms = first.PercentileMs(99.0);
        figures.LastMinuteP99Ms  = last.PercentileMs(99.0);
        figures.Levels           = static_cast<int>(driver.levels().size());
        for (const auto& level : driver.levels()) {
            figures.Wins += level.Result == "Win" ? 1 : 0;
            figures.Kills += level.Kills;
        }
    }
    return figures;
}

// What a soak of the level game must show, for the short run and the long one alike.
inline void ExpectSteadyLevelSoak(const LevelSoakFigures& figures, int minimumLevels) {
    EXPECT_TRUE(figures.Failures.empty()) << (figures.Failures.empty() ? "" : figures.Failures.front());
    EXPECT_GE(figures.Levels, minimumLevels) << figures.ToText();
    EXPECT_GT(figures.Wins, 0) << figures.ToText();
    const std::size_t allowed = figures.ResidentAfterWarmup + figures.ResidentAfterWarmup / 10 + (16u << 20);
    EXPECT_LE(figures.ResidentAtEnd, allowed) << figures.ToText();
}

} // namespace e2e
