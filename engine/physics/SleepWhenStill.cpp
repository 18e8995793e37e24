/*
 * Counts consecutive calm fixed steps in _still and puts the body to sleep when the count is full;
 * a missing, kinematic or sleeping body sets it back to zero.
 */
#include "engine/physics/SleepWhenStill.hpp"

#include <cmath>
#include <stdexcept>

#include "engine/physics/Rigidbody.hpp"

namespace engine {

void SleepWhenStill::SetThresholds(float speed, float spin, int steps) {
    // Negated comparisons refuse NaN as well. Zero passes, but the strict test in FixedUpdate then
    // never finds the body still.
    if (!(speed >= 0.0f) || !(spin >= 0.0f) || steps < 1)
        throw std::invalid_argument("SleepWhenStill needs speeds not negative and at least one step");
    _speed = speed;
    _spin  = spin;
    _steps = steps;
}

void SleepWhenStill::SetFreeSpinAxis(const Vector3& localAxis) {
    const float length = localAxis.magnitude();
    if (!std::isfinite(length)) throw std::invalid_argument("SleepWhenStill needs a finite spin axis");
    _freeSpinAxis = length > 0.0f ? localAxis / length : Vector3::zero;
}

void SleepWhenStill::OnEnable() {
    _still = 0;
    _body.Reset(GetComponent<Rigidbody>());
}

void SleepWhenStill::FixedUpdate() {
    Rigidbody* body = _body.Get();
    if (!body || body->isKinematic() || body->IsSleeping()) {
        _still = 0;
        return;
    }
    Vector3 spin = body->angularVelocity();
    if (_freeSpinAxis != Vector3::zero) {
        const Vector3 axis = body->rotation() * _freeSpinAxis;
        // Leaves only the turn across the axis: spin (3, 0, 1) about axis (1, 0, 0) becomes (0, 0,
        // 1), under the default 1.5.
        spin -= axis * Vector3::Dot(spin, axis);
    }
    const bool still = body->velocity().sqrMagnitude() < _speed * _speed && spin.sqrMagnitude() < _spin * _spin;
    _still = still ? _still + 1 : 0;
    if (_still < _steps) return;
    body->Sleep();
    _still = 0;
}

} // namespace engine
