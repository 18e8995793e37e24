/*
 * Tests a sphere against the upright capsule of one target controller and keeps the enter and exit
 * notices about it consistent. While enabled, the sensor is listed in its world's
 * ProximitySensors, which calls Overlaps after each fixed step, updates _inside and delivers the
 * notices. SetTarget and OnDisable end an inside state between those passes, so they send the exit
 * themselves.
 */
#include "engine/physics/ProximitySensor.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Entity.hpp"
#include "engine/physics/CharacterController.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/ProximitySensors.hpp"

namespace engine {

namespace {

constexpr float MinimumSize = 1e-4f; // as the controller's own shape keeps it

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

// The point of segment [a, b] nearest to p.
Vector3 NearestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    const Vector3 ab     = b - a;
    const float   length = Vector3::Dot(ab, ab);
    // A capsule no taller than its diameter gives a segment of zero length; dividing by it would
    // yield NaN.
    if (length <= 0.0f) return a;
    const float t = std::clamp(Vector3::Dot(p - a, ab) / length, 0.0f, 1.0f);
    return a + ab * t;
}

} // namespace

ProximitySensor::ProximitySensor(float radius, const Vector3& center) : _center(center) { SetRadius(radius); }

void ProximitySensor::SetRadius(float radius) {
    // NaN compares false with everything, so the sign test alone would let it through. Zero is
    // accepted.
    if (!std::isfinite(radius) || radius < 0.0f) throw std::invalid_argument("ProximitySensor radius must be finite and not negative");
    _radius = radius;
}

void ProximitySensor::SetCenter(const Vector3& center) { _center = center; }

void ProximitySensor::SetTarget(CharacterController* target) {
    CharacterController* old = _target.Get();
    if (target == old) return;
    _target.Reset(target);
    if (!_inside) return;
    // Leaving the old target is an exit, as its collider going away would be.
    _inside                   = false;
    // An enter still queued must be cancelled: delivery looks up the target afresh and would
    // report the new one.
    const bool enterCancelled = _sensors && _sensors->CancelNotices(*this);
    if (old && !enterCancelled) ProximitySensors::Send(*this, false, *old);
}

void ProximitySensor::OnEnable() {
    _sensors = &ProximitySensors::Of(entity().world());
    _sensors->Add(*this);
}

void ProximitySensor::OnDisable() {
    ProximitySensors* sensors = _sensors;
    _sensors                  = nullptr;
    if (!sensors) return;
    const bool enterCancelled = sensors->Remove(*this);
    // Kept in a local because _inside is cleared before Send, so a listener that changes the
    // target cannot cause a second exit.
    const bool wasInside      = _inside;
    _inside                   = false;
    // An enter that never reached anyone needs no exit.
    if (!wasInside || enterCancelled) return;
    if (CharacterController* target = _target.Get()) ProximitySensors::Send(*this, false, *target);
}

bool ProximitySensor::Overlaps() const {
    const CharacterController* target = _target.Get();
    if (!target) return false;
    const Transform& own      = transform();
    const Vector3    scale    = own.lossyScale();
    // The largest axis keeps it a sphere: radius 0.5 under scale (1, -3, 2) becomes 1.5.
    const float      radius   = _radius * std::max(MaxAbs(scale.x, scale.y), std::fabs(scale.z));
    const Vector3    center   = own.TransformPoint(_center);

    const Transform& other       = target->transform();
    const Vector3    otherScale  = other.lossyScale();
    const float      otherRadius = std::max(target->radius() * MaxAbs(otherScale.x, otherScale.z), MinimumSize);
    // Height includes both caps: height 2 with radius 0.5 leaves 1, while height 0.5 clamps to 0,
    // a plain sphere.
    const float      cylinder    = std::max(target->height() * std::fabs(otherScale.y) - 2.0f * otherRadius, 0.0f);
    const Vector3    middle      = other.TransformPoint(target->center());
    const Vector3    half(0.0f, cylinder * 0.5f, 0.0f); // the controller stands upright whatever its rotation
    const Vector3    nearest = NearestOnSegment(middle - half, middle + half, center);
    const float      reach   = radius + otherRadius;
    // Exact touching counts as overlap.
    return (center - nearest).sqrMagnitude() <= reach * reach;
}

} // namespace engine
