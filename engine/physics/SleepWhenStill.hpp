#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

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
    Ref<Rigidbody> _body;

protected:
    void OnEnable() override;
    void FixedUpdate() override;

public:
    void SetThresholds(float speed, float spin, int steps);
};

} // namespace engine
