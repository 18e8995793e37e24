#pragma once
#include <cstddef>
#include <memory>
#include <string>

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

    // One headless frame; its wall time in milliseconds.
    double StepMs();
    // Takes an ability whenever a level-up paused the run, then runs unmeasured frames until it goes on.
    void   PassLevelUps();
    int    LivingEnemies() const;
    // Runs `warmupFrames` unmeasured (the enemies close in), then measures `frames`.
    StressFigures Measure(int warmupFrames, int frames);
};

// `arena --headless --stress N`: measures the scene and prints its figures; returns the exit code.
int RunFromCommandLine(int enemies);

} // namespace app::stress
