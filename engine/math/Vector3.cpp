/*
 * Rotates and eases 3D vectors. SlerpUnclamped and RotateTowards split inputs into length and unit
 * direction, swing the direction through TurnTowards and change the length separately. SmoothDamp
 * instead moves in a straight line, carrying its velocity between calls in the caller's variable.
 */
#include "engine/math/Vector3.hpp"

namespace engine {

namespace {

// A unit vector perpendicular to `unit`, for turning between opposite directions.
Vector3 AnyPerpendicular(Vector3 unit) {
    Vector3 axis = Vector3::Cross(unit, Vector3::up);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(unit, Vector3::right);
    return axis.normalized();
}

// `from` turned by `radians` towards `to`, both unit vectors.
Vector3 TurnTowards(Vector3 from, Vector3 to, float radians) {
    const float dot = Vector3::Dot(from, to);
    Vector3 side = to - from * dot;
    // Parallel or opposite inputs leave no sideways part to normalise, so any perpendicular sets
    // the turning plane.
    side = side.sqrMagnitude() < 1e-12f ? AnyPerpendicular(from) : side.normalized();
    return from * std::cos(radians) + side * std::sin(radians);
}

}  // namespace

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
    const float fromLength = a.magnitude();
    const float toLength = b.magnitude();
    // A near-zero vector has no direction to turn, so the blend is linear.
    if (fromLength <= kEpsilon || toLength <= kEpsilon) return LerpUnclamped(a, b, t);
    const Vector3 from = a / fromLength;
    const Vector3 to = b / toLength;
    const float angle = std::acos(Mathf::Clamp(Dot(from, to), -1.0f, 1.0f));
    return TurnTowards(from, to, angle * t) * Mathf::LerpUnclamped(fromLength, toLength, t);
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta) {
    const float currentLength = current.magnitude();
    const float targetLength = target.magnitude();
    if (currentLength <= kEpsilon || targetLength <= kEpsilon) return MoveTowards(current, target, maxMagnitudeDelta);
    const Vector3 from = current / currentLength;
    const Vector3 to = target / targetLength;
    const float angle = std::acos(Mathf::Clamp(Dot(from, to), -1.0f, 1.0f));
    // The negative limit is the turn to the opposite direction: at 60 degrees apart, a request of
    // -150 stops at -120.
    const float turn = maxRadiansDelta >= 0.0f ? Mathf::Min(maxRadiansDelta, angle)
                                               : Mathf::Max(maxRadiansDelta, angle - Mathf::PI);
    // Using the target direction itself avoids trigonometric rounding on arrival.
    const Vector3 direction = turn == angle ? to : TurnTowards(from, to, turn);
    return direction * Mathf::MoveTowards(currentLength, targetLength, maxMagnitudeDelta);
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling exp.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 originalTo = target;
    // Limiting the gap limits the speed: maxSpeed 10 and smoothTime 0.3 allow a gap of 3. The
    // working target moves to match, so originalTo keeps the real one.
    const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;

    const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;

    // Never overshoot; landing exactly on the target stops the motion.
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
        // A positive dot product means the output has passed the real target.
        output = originalTo;
        currentVelocity = zero;
    }
    return output;
}

}  // namespace engine
