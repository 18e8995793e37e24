/*
 * Rounds floats to whole numbers or decimals and eases a value towards a target. Rounding works in
 * double, where each float is exact, and the functions returning int finish in SaturateToInt, so
 * an out-of-range value is never cast. SmoothDamp keeps its state in the caller's currentVelocity,
 * which must be handed back on the next call.
 */
#include "engine/math/Mathf.hpp"

#include <climits>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

// Rounds an integral-or-not double to a whole number; exact, independent of the FPU rounding mode.
double RoundWhole(double value, Rounding mode) {
    if (!std::isfinite(value)) return value;
    const double below = std::floor(value);
    const double fraction = value - below;  // exact: both share the value's binade or below it
    if (fraction > 0.5) return below + 1.0;
    if (fraction < 0.5) return below;
    // Only exact halves get this far. The floor of -2.5 is -3, already the neighbour away from
    // zero, while 2.5 has floor 2 and goes up to 3.
    if (mode == Rounding::HalfAwayFromZero) return value < 0.0 ? below : below + 1.0;
    // Picks the even neighbour: 2.5 stays at 2, and -2.5 goes from the odd -3 up to -2.
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

int SaturateToInt(double whole) {
    // NaN would fail both comparisons below and reach the cast, which is undefined for it.
    if (std::isnan(whole)) return 0;
    if (whole >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (whole <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(whole);
}

}  // namespace

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // Keeps the division below away from zero.
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) and stays within 0 to 1 for x of 0 or more, so a long step does not
    // blow up.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTo = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the gap the spring sees limits its speed. The working target shifts to match, while
    // originalTo keeps the real one for the overshoot test.
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;

    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    // Never overshoot; landing exactly on the target stops the motion.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        currentVelocity = 0.0f;
    }
    return output;
}

int Mathf::RoundToInt(float value, Rounding mode) { return SaturateToInt(RoundWhole(value, mode)); }

float Mathf::Round(float value, Rounding mode) { return static_cast<float>(RoundWhole(value, mode)); }

float Mathf::Round(float value, int decimals, Rounding mode) {
    if (decimals < 0 || decimals > 15)
        throw std::invalid_argument("Mathf::Round: decimals must be in 0..15, got " + std::to_string(decimals));
    if (!std::isfinite(value)) return value;
    double scale = 1.0;
    for (int i = 0; i < decimals; ++i) scale *= 10.0;  // powers of ten up to 1e15 are exact doubles
    // 0.125 with 2 decimals becomes exactly 12.5, giving 0.12 for HalfToEven and 0.13 for
    // HalfAwayFromZero.
    const double scaled = static_cast<double>(value) * scale;
    return static_cast<float>(RoundWhole(scaled, mode) / scale);
}

int Mathf::FloorToInt(float value) { return SaturateToInt(std::floor(static_cast<double>(value))); }

int Mathf::CeilToInt(float value) { return SaturateToInt(std::ceil(static_cast<double>(value))); }

}  // namespace engine
