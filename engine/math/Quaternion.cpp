/*
 * Builds rotations from angles, axes and directions, reads them back as angles, and blends or
 * steps between them. LookRotation assembles a basis for FromBasis but hands the case of a
 * parallel up to FromToRotation, which in turn uses AngleAxis for opposite directions. Lerp and
 * Slerp clamp t and pass it on, SlerpUnclamped falls back to LerpUnclamped for close inputs, and
 * RotateTowards turns a degree limit into a slerp fraction. Callers work in degrees while the
 * trigonometry runs on radians, mostly of half angles. The functions keep no state between calls.
 */
#include "engine/math/Quaternion.hpp"

#include <cmath>

namespace engine {

namespace {

// Degrees wrapped into [0, 360).
float WrapDegrees(double degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 below.
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    const float result = static_cast<float>(wrapped);
    // A tiny negative angle plus 360 can round up to exactly 360 as a float, which would break the
    // half-open range.
    return result >= 360.0f ? 0.0f : result;
}

// The rotation whose matrix has these orthonormal columns.
Quaternion FromBasis(Vector3 xAxis, Vector3 yAxis, Vector3 zAxis) {
    const float m00 = xAxis.x, m10 = xAxis.y, m20 = xAxis.z;
    const float m01 = yAxis.x, m11 = yAxis.y, m21 = yAxis.z;
    const float m02 = zAxis.x, m12 = zAxis.y, m22 = zAxis.z;
    // For a unit quaternion the trace is 4w² - 1, so a positive trace means w is large enough to
    // divide by. The other branches pick the largest of x, y and z instead, and s is four times
    // the chosen component. A half turn about y has diagonal -1, 1, -1: the trace is -1, m11 wins,
    // s = 4 and y = 1.
    const float trace = m00 + m11 + m22;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        return Quaternion::Normalize({(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s});
    }
    if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        return Quaternion::Normalize({0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s});
    }
    if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        return Quaternion::Normalize({(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s});
    }
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    return Quaternion::Normalize({(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s});
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 unit = axis.normalized();
    if (unit == Vector3::zero) return identity;
    // Quaternions store the half angle: 90 degrees about up gives sin and cos of 45, so (0, 0.707,
    // 0, 0.707).
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

// The turn about z, then x, then y (y * x * z), multiplied out.
Quaternion Quaternion::Euler(float x, float y, float z) {
    const float hx = x * Mathf::Deg2Rad * 0.5f, hy = y * Mathf::Deg2Rad * 0.5f, hz = z * Mathf::Deg2Rad * 0.5f;
    const float sx = std::sin(hx), cx = std::cos(hx);
    // Zero y or z angles skip the trigonometric calls, whose results would be 0 and 1 anyway.
    const float sy = y == 0.0f ? 0.0f : std::sin(hy), cy = y == 0.0f ? 1.0f : std::cos(hy);
    const float sz = z == 0.0f ? 0.0f : std::sin(hz), cz = z == 0.0f ? 1.0f : std::cos(hz);
    return {cz * cy * sx + cx * sy * sz, cz * cx * sy - cy * sx * sz, cx * cy * sz - sx * sy * cz, cx * cy * cz + sx * sy * sz};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 zAxis = forward.normalized();
    if (zAxis == Vector3::zero) return identity;
    // Crossing up with forward gives right in this frame; up need not be unit length or
    // perpendicular to forward.
    const Vector3 xAxis = Vector3::Cross(up, zAxis).normalized();
    // A zero cross product means up is zero or parallel to forward and fixes no roll.
    if (xAxis == Vector3::zero) return FromToRotation(Vector3::forward, zAxis);
    return FromBasis(xAxis, Vector3::Cross(zAxis, xAxis), zAxis);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a == Vector3::zero || b == Vector3::zero) return identity;
    const float dot = Vector3::Dot(a, b);
    if (dot >= 1.0f - kEpsilon) return identity;
    if (dot <= -1.0f + kEpsilon) {
        // The sum below would vanish for opposite directions, so a half turn about some
        // perpendicular axis is used. Crossing with right fails when a lies along x, hence the
        // switch to up.
        Vector3 axis = Vector3::Cross(Vector3::right, a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 axis = Vector3::Cross(a, b);
    // The cross product has length sin(angle) and w is 1 + cos(angle), which normalises to the
    // half-angle form without trigonometry. At 90 degrees both are 1 and become 0.707.
    return Normalize({axis.x, axis.y, axis.z, 1.0f + dot});
}

Vector3 Quaternion::eulerAngles() const {
    // Matrix of y * x * z: m12 = -sin(x); y and z come from the x-free row and column.
    const double qx = x, qy = y, qz = z, qw = w;
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double m02 = 2.0 * (qx * qz + qw * qy), m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    const double m10 = 2.0 * (qx * qy + qw * qz), m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    // m10 and m11 are cos(x) times sin(z) and cos(z), so their length is cos(x), never negative.
    // That keeps x within -90..90 before wrapping: -30 comes out as 330. The matrix terms assume a
    // unit quaternion.
    const double cosX = std::sqrt(m10 * m10 + m11 * m11);
    const double ax = std::atan2(-m12, cosX);
    double ay, az;
    if (cosX > 1e-6) {
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        // Gimbal lock: only y ± z is defined; put it all in y.
        const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz), m20 = 2.0 * (qx * qz - qw * qy);
        // With z taken as 0, m00 is cos(y) and -m20 is sin(y).
        ay = std::atan2(-m20, m00);
        az = 0.0;
    }
    constexpr double toDegrees = 180.0 / 3.14159265358979323846;
    return {WrapDegrees(ax * toDegrees), WrapDegrees(ay * toDegrees), WrapDegrees(az * toDegrees)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    const Quaternion q = w < -1.0f || w > 1.0f ? normalized() : *this;
    // A negative w yields more than 180 degrees: w = -0.5 gives 240.
    degrees = 2.0f * std::acos(Mathf::Clamp(q.w, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    const float s = std::sqrt(Mathf::Max(0.0f, 1.0f - q.w * q.w));
    // s is the sine of the half angle; near 0 or 360 degrees it is too small to divide by, and any
    // axis would do.
    axis = s < 0.0001f ? Vector3::right : Vector3(q.x / s, q.y / s, q.z / s);
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value makes q and -q count as the same rotation, and the cap keeps rounding
    // from pushing acos out of its domain.
    const float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    return dot > 1.0f - kEpsilon ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;  // q and -q are one rotation: take the near one
    return Normalize({a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t, a.z + (sign * b.z - a.z) * t,
                      a.w + (sign * b.w - a.w) * t});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    // acos below needs the cosine between unit quaternions, so both are normalised before the dot
    // product.
    a = Normalize(a);
    b = Normalize(b);
    float dot = Dot(a, b);
    if (dot < 0.0f) {
        // Negating b keeps its rotation but picks the shorter arc, leaving theta at most 90
        // degrees.
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    // Nearly equal: sin(theta) vanishes, and a linear blend is as good.
    if (dot > 0.9995f) return LerpUnclamped(a, b, t);
    const float theta = std::acos(dot);
    const float sinTheta = std::sin(theta);
    // The weights move along the arc at constant speed: with theta 60 degrees and t = 0.5 both are
    // 0.577.
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return Normalize({wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    // Also prevents a division by zero in the next line.
    if (angle == 0.0f) return to;
    // A limit of 30 over a 90 degree gap gives t = 1/3. Only the upper end is capped, so a
    // negative limit extrapolates away from the target.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegrees / angle));
}

}  // namespace engine
