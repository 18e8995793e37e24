#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/FrameStats.hpp"

namespace engine {
class World;
}

namespace app::stress {

// The figures of one stress measurement.
struct StressFigures {
    int         Enemies             = 0;  // asked for
    int         LivingAtEnd         = 0;
    std::size_t Frames              = 0;  // measured frames
    double      MeanMs              = 0.0;
    double      P99Ms               = 0.0;
    double      MaxMs               = 0.0;
    double      AllocationsPerFrame = 0.0;
    std::size_t PeakResidentBytes   = 0;

    std::string ToText() const;
};

// One game minute of a steady horde.
struct ChurnMinute {
    int         Kills      = 0; // in this minute
    int         KillsSoFar = 0; // since the horde was first made
    double      MeanMs     = 0.0;
    double      P99Ms      = 0.0;
    std::size_t Entities   = 0; // at the minute's end
};

// A long stretch at a steady horde: whoever dies is replaced at once, so the kills pile up while the
// number of enemies alive stays put. What the dead leave behind and slows the game down shows as a
// difference between the first measured minute and the last.
struct ChurnFigures {
    int                      Enemies       = 0;
    int                      WarmupMinutes = 0;
    std::vector<ChurnMinute> Minutes; // the measured ones
    std::size_t              PeakResidentBytes = 0;

    std::string ToText() const;
};

// The arena game in a run with `enemies` enemies placed in rings round the player, who stands still and
// cannot die, while the weapon fires at the nearest of them. Everything else is the game as shipped:
// the real player, weapon, bullets, enemies, physics and HUD. Needs an open default store (app::ScratchStore).
// Owns its World; one at a time.
class StressScene {
    std::unique_ptr<engine::World> _world;
    int                            _enemies;

public:
    static constexpr float GroupDistance = 12.0f; // from the player to the group's root
    static constexpr float RingSpacing   = 1.5f;  // between rings and between neighbours on a ring

    explicit StressScene(int enemies); // throws std::runtime_error when the game does not reach the run
    ~StressScene();
    StressScene(const StressScene&)            = delete;
    StressScene& operator=(const StressScene&) = delete;

    // One headless frame; its thread CPU time in milliseconds.
    double StepMs();
    // A measured frame: StepMs under its own name, so that an instruction count can be limited to the
    // measured frames (scripts/frame-instructions).
    double MeasuredStepMs();
    // Takes an ability whenever a level-up paused the run, then runs unmeasured frames until it goes on.
    void   PassLevelUps();
    int    LivingEnemies() const;
    // Runs `warmupFrames` unmeasured (the enemies close in), then measures `frames`.
    StressFigures Measure(int warmupFrames, int frames);
    // Plays `warmupMinutes` and then `minutes` of game time, each enemy that dies replaced in the same
    // frame by a newcomer out beyond the rings (its making is part of the frame's time). The warm-up lets
    // the horde settle round the player and the weapon take its first abilities, which speed up the kills.
    ChurnFigures MeasureChurn(int warmupMinutes, int minutes);
};

// `arena --headless --stress N [--churn-minutes M]`: measures the scene and prints its figures; returns
// the exit code.
int RunFromCommandLine(int enemies, int churnMinutes = 0, int measuredFrames = 600);
// The first abilities come quickly and each raises the kill rate, which the frame time follows (more
// bodies falling at once); after about eight minutes it has settled.
constexpr int ChurnWarmupMinutes = 8;

} // namespace app::stress
