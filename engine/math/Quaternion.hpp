#pragma once

#include <cmath>

#include "engine/math/Vector3.hpp"

namespace engine {

// A rotation, with Unity's conventions: q * v rotates v; a * b applies b first, then a; Euler angles are
// degrees applied about z, then x, then y. Positive angles turn clockwise as seen from the axis's tip
// looking back at the origin (left-handed): AngleAxis(90, up) turns forward into right.
struct Quaternion {
    static constexpr float kEpsilon = 0.000001f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static const Quaternion identity;

    // ---- construction
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Forward maps to +z and up, as near as it can, to +y. A zero forward gives identity; an up
    // parallel to forward gives the shortest turn from +z to forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up);
    // The shortest rotation taking the direction `from` to the direction `to`.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    // ---- reading
    // Degrees, each in [0, 360). Near ±90 about x the y and z angles are not unique: z is then 0.
    Vector3 eulerAngles() const;
    // Angle in degrees (0..360) and unit axis; identity gives 0 about +x.
    void ToAngleAxis(float& degrees, Vector3& axis) const;
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }

    // ---- operators
    friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
        const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
        const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
        const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
        const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
        return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
                (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
                (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
    }
    // Approximate, as in Unity: Dot > 1 - 1e-6. Note q and -q (the same rotation) compare unequal;
    // use Angle() to compare rotations.
    friend constexpr bool operator==(Quaternion a, Quaternion b) { return Dot(a, b) > 1.0f - kEpsilon; }
    friend constexpr bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }

    // ---- statics
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static constexpr Quaternion Inverse(Quaternion q) {
        const float sqr = Dot(q, q);
        if (sqr < Mathf::Epsilon) return identity;
        return {-q.x / sqr, -q.y / sqr, -q.z / sqr, q.w / sqr};
    }
    // A (nearly) zero quaternion normalises to identity. One whose squared length is exactly 1 (a third
    // to a half of the unit ones) comes back as it is, as dividing by 1 would leave it.
    static Quaternion Normalize(Quaternion q) {
        const float sqr = Dot(q, q);
        if (sqr == 1.0f) return q;
        const float mag = std::sqrt(sqr);
        if (mag < Mathf::Epsilon) return identity;
        return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
    }
    // Angle in degrees (0..180) between two rotations.
    static float Angle(Quaternion a, Quaternion b);
    // Normalised linear blend along the shorter way; cheaper than Slerp, t clamped to 0..1.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Constant-speed blend along the shorter arc; t clamped to 0..1.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Turns `from` towards `to` by at most maxDegrees (landing on `to` when closer); negative turns away.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace engine
