#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

class Rigidbody;

// Puts its entity's rigidbody to sleep once it has moved slower than `speed` (units per second) and
// turned slower than `spin` (radians per second) for `steps` fixed steps in a row. A strike wakes it,
// and it rests again once still. For debris that lies about: Bullet alone would wait two seconds of calm.
class SleepWhenStill : public Component {
    float          _speed = 0.3f;
    float          _spin  = 1.5f;
    int            _steps = 10;
    int            _still = 0; // fixed steps in a row below both
    Vector3        _freeSpinAxis;  // in the body's own frame; zero when every turn counts
    Ref<Rigidbody> _body;

protected:
    void OnEnable() override;
    void FixedUpdate() override;

public:
    void SetThresholds(float speed, float spin, int steps);
    // A turn about this axis of the body (its long axis, for a capsule) does not count against resting:
    // a limb rolling on the floor about its length gets nowhere, and its speed along the floor still counts.
    void SetFreeSpinAxis(const Vector3& localAxis);
};

} // namespace engine
