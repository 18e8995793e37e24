#pragma once
#include <cstdint>

namespace engine {

// Frame timing as the game reads it. The world advances it; game code only reads it and sets the
// time scale. While a fixed step runs, deltaTime() reports the fixed step.
class Time {
public:
    static constexpr float FixedDeltaTime   = 0.02f;
    static constexpr float MaximumDeltaTime = 1.0f / 3.0f;

    static float         deltaTime();
    static float         unscaledDeltaTime();
    static float         fixedDeltaTime() { return FixedDeltaTime; }
    static float         time();
    static float         unscaledTime();
    static double        timeAsDouble();
    static double        unscaledTimeAsDouble();
    static float         timeScale();
    static void          SetTimeScale(float scale);
    static std::uint64_t frameCount();
    static bool          inFixedTimeStep();

    // The world's side of it.
    struct State {
        float         TimeScale       = 1.0f;
        float         DeltaTime       = 0.0f;
        float         UnscaledDelta   = 0.0f;
        double        Time            = 0.0;
        double        UnscaledTime    = 0.0;
        double        FixedAccumulator = 0.0;
        std::uint64_t FrameCount      = 0;
        bool          InFixedStep     = false;
    };
    static State& Current();
};

} // namespace engine
