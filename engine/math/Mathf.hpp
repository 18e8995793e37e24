#pragma once

#include <cmath>
#include <limits>

namespace engine {

// How a value exactly halfway between two neighbours is resolved.
enum class Rounding { HalfAwayFromZero, HalfToEven };

// Scalar helpers with the names and results game code ported from Unity expects.
// Everything is single precision; rounding decides halves on the float's exact value.
struct Mathf final {
    Mathf() = delete;

    using Rounding = engine::Rounding;

    static constexpr float PI               = 3.14159265358979f;
    static constexpr float Deg2Rad          = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg          = 1.0f / Deg2Rad;
    static constexpr float Epsilon          = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity         = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    // ---- basics
    static constexpr float Abs(float v) { return v < 0.0f ? -v : v; }
    static constexpr int   Abs(int v) { return v < 0 ? -v : v; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr int   Min(int a, int b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int   Max(int a, int b) { return a > b ? a : b; }
    // Like Unity, zero counts as positive.
    static constexpr float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

    static constexpr float Clamp(float v, float min, float max) { return v < min ? min : (v > max ? max : v); }
    static constexpr int   Clamp(int v, int min, int max) { return v < min ? min : (v > max ? max : v); }
    static constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

    static float Sqrt(float v) { return std::sqrt(v); }
    static float Pow(float v, float p) { return std::pow(v, p); }
    static float Exp(float v) { return std::exp(v); }
    static float Log(float v) { return std::log(v); }
    static float Sin(float v) { return std::sin(v); }
    static float Cos(float v) { return std::cos(v); }
    static float Tan(float v) { return std::tan(v); }
    static float Asin(float v) { return std::asin(v); }
    static float Acos(float v) { return std::acos(v); }
    static float Atan(float v) { return std::atan(v); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Floor(float v) { return std::floor(v); }
    static float Ceil(float v) { return std::ceil(v); }

    // Unity's test: equal within a relative 1e-6, or a few denormals near zero.
    static constexpr bool Approximately(float a, float b) {
        return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }

    // ---- interpolation
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // 0 when a == b, rather than a division by zero.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    static constexpr float MoveTowards(float current, float target, float maxDelta) {
        if (Abs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    // Critically damped spring towards target. deltaTime is explicit: math does not know the clock.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);

    // ---- angles (degrees)
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }
    // Shortest signed difference, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) return target;
        return MoveTowards(current, current + delta, maxDelta);
    }

    // ---- rounding
    // The mode is always explicit: the game's rules use both. Halves are decided on the float's
    // exact value, so 2.5f is a half but 12.35f (really 12.3500003814...) is not.
    // Results outside the int range saturate; NaN gives 0.
    static int   RoundToInt(float value, Rounding mode);
    static float Round(float value, Rounding mode);
    // Nearest value with `decimals` decimal places (0..15), returned as the nearest float.
    // "Half" is judged on value × 10^decimals computed in double, which is exact for floats up to
    // 12 decimals; so Round(12.25f, 1, HalfToEven) = 12.2 and Round(12.35f, 1, HalfToEven) = 12.4,
    // the result .NET's Math.Round((double)value, decimals) gives. Throws std::invalid_argument for
    // decimals outside 0..15.
    static float Round(float value, int decimals, Rounding mode);
    static int   FloorToInt(float value);
    static int   CeilToInt(float value);
};

}  // namespace engine
