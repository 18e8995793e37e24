#include "engine/physics/SleepWhenStill.hpp"

#include <stdexcept>

#include "engine/physics/Rigidbody.hpp"

namespace engine {

void SleepWhenStill::SetThresholds(float speed, float spin, int steps) {
    if (!(speed >= 0.0f) || !(spin >= 0.0f) || steps < 1)
        throw std::invalid_argument("SleepWhenStill needs speeds not negative and at least one step");
    _speed = speed;
    _spin  = spin;
    _steps = steps;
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
    const bool still = body->velocity().sqrMagnitude() < _speed * _speed &&
                       body->angularVelocity().sqrMagnitude() < _spin * _spin;
    _still = still ? _still + 1 : 0;
    if (_still < _steps) return;
    body->Sleep();
    _still = 0;
}

} // namespace engine
