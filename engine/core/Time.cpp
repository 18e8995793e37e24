/*
 * Reads the current world's timing state on each call and keeps none of its own, so a world must
 * be current. Only the time scale is written here.
 */
#include "engine/core/Time.hpp"

#include <stdexcept>

#include "engine/core/World.hpp"

namespace engine {

Time::State& Time::Current() { return World::Current().TimeState(); }

float Time::deltaTime() {
    const State& s = Current();
    return s.InFixedStep ? FixedDeltaTime : s.DeltaTime;
}
float         Time::unscaledDeltaTime() { return Current().UnscaledDelta; }
// The clock is kept as a double; a float loses fine steps as the time grows.
float         Time::time() { return static_cast<float>(Current().Time); }
float         Time::unscaledTime() { return static_cast<float>(Current().UnscaledTime); }
double        Time::timeAsDouble() { return Current().Time; }
double        Time::unscaledTimeAsDouble() { return Current().UnscaledTime; }
float         Time::timeScale() { return Current().TimeScale; }
std::uint64_t Time::frameCount() { return Current().FrameCount; }
bool          Time::inFixedTimeStep() { return Current().InFixedStep; }

void Time::SetTimeScale(float scale) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
    if (!(scale >= 0.0f) || scale > 100.0f) throw std::invalid_argument("Time scale must lie in [0, 100]");
    Current().TimeScale = scale;
}

} // namespace engine
