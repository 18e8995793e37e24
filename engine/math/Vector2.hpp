/*
 * Provides 2D vector arithmetic, measures and stepping as small value operations that hold no
 * shared state. Length-based functions build on sqrMagnitude and take a square root only where a
 * true length is needed. Thresholds guard the divisions in normalized and Angle, while
 * ClampMagnitude and MoveTowards return early before a zero length could reach theirs. Functions
 * that call sqrt or acos are not constexpr; the plain arithmetic is.
 */
#pragma once

#include <cassert>
#include <cmath>

#include "engine/math/Mathf.hpp"

namespace engine {

// A 2D point or direction (screen positions, UI sizes, joystick axes), with Unity's semantics.
struct Vector2 {
    // A length limit: normalized compares it with the magnitude, and equality compares its square
    // with the squared distance.
    static constexpr float kEpsilon = 0.00001f;
    // Compared in Angle with the product of two lengths, so it is far smaller than kEpsilon: two
    // vectors of length 1e-6 multiply to 1e-12 and still have an angle.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    // Only declared here because the struct is incomplete inside its own body; the constexpr
    // definitions follow it.
    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;

    // The index must be 0 or 1; the assert checks this only in builds without NDEBUG.
    constexpr float& operator[](int i) { assert(i >= 0 && i < 2); return i == 0 ? x : y; }
    constexpr float operator[](int i) const { assert(i >= 0 && i < 2); return i == 0 ? x : y; }

    // ---- measures
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Vectors shorter than kEpsilon normalise to zero rather than blowing up.
    Vector2 normalized() const {
        // (3, 4) has length 5 and becomes (0.6, 0.8).
        const float mag = magnitude();
        return mag > kEpsilon ? Vector2(x / mag, y / mag) : Vector2();
    }
    void Normalize() { *this = normalized(); }
    constexpr void Scale(Vector2 s) { x *= s.x; y *= s.y; }

    // ---- operators
    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }
    constexpr Vector2& operator+=(Vector2 b) { return *this = *this + b; }
    constexpr Vector2& operator-=(Vector2 b) { return *this = *this - b; }
    constexpr Vector2& operator*=(float d) { return *this = *this * d; }
    constexpr Vector2& operator/=(float d) { return *this = *this / d; }
    // Approximate, as in Unity: equal when closer than kEpsilon (squared distance below 1e-10).
    friend constexpr bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < kEpsilon * kEpsilon; }
    // The tolerance makes equality non-transitive: along x, 0 equals 0.000008 and that equals
    // 0.000016, yet 0 and 0.000016 differ.
    friend constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

    // ---- statics
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return a * b; }
    // Works per component, so the result may be neither input: (1, 5) and (3, 2) give (1, 2).
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    // Rotated 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // A t outside 0..1 extrapolates along the line. At t = 1 rounding may leave the result
    // slightly off b.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    // The normal must be unit length, but its sign does not matter because it enters twice. (1,
    // -1) against (0, 1) has dot -1 and becomes (1, 1).
    static constexpr Vector2 Reflect(Vector2 direction, Vector2 normal) {
        return direction - 2.0f * Dot(normal, direction) * normal;
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        const float sqr = v.sqrMagnitude();
        // Comparing squares saves the root for short vectors, and a zero vector leaves here before
        // the division. For (6, 8) and a limit of 5, 100 exceeds 25 and the result is (3, 4).
        if (sqr <= maxLength * maxLength) return v;
        return v / std::sqrt(sqr) * maxLength;
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        const Vector2 to = target - current;
        const float sqr = to.sqrMagnitude();
        // The sign test matters because squaring hides it: a step of -2 at distance 1 would
        // otherwise land on the target instead of moving away.
        if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
        // From the origin towards (3, 4) a step of 2 reaches (1.2, 1.6).
        return current + to / std::sqrt(sqr) * maxDistanceDelta;
    }
    // Unsigned angle in degrees, 0..180; 0 when either vector is (nearly) zero.
    static float Angle(Vector2 from, Vector2 to) {
        const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < kEpsilonNormalSqrt) return 0.0f;
        // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN.
        return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // Positive when `to` is counter-clockwise from `from`.
    static float SignedAngle(Vector2 from, Vector2 to) {
        // The signed term is the z of the 3D cross product: from right to up it is 1 * 1 - 0 * 0 =
        // 1, giving +90.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
};

// Being inline lets every source file that includes the header share one definition.
inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};

}  // namespace engine
