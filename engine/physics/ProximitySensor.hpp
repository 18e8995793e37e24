#pragma once
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

class CharacterController;
class ProximitySensors;

// A trigger sphere for volumes that only ever wait for one character controller: it takes no part in
// Bullet's world, so thousands can ride on moving entities for the cost of a distance test each fixed
// step. After the step's physics notices it tells its entity's components OnTriggerEnter and
// OnTriggerExit with the target, as a trigger collider would: only while the target is in physics and
// the layer matrix lets their layers meet, and with an exit when the sensor is switched off inside.
class ProximitySensor : public Component {
    float                    _radius = 0.5f;
    Vector3                  _center = Vector3::zero;
    Ref<CharacterController> _target;
    ProximitySensors*        _sensors = nullptr; // while enabled
    std::uint64_t            _order   = 0;       // when it was enabled, for the order of notices
    bool                     _inside  = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    ProximitySensor() = default;
    explicit ProximitySensor(float radius, const Vector3& center = Vector3::zero);

    float          radius() const { return _radius; }
    void           SetRadius(float radius); // throws std::invalid_argument when negative or not finite
    const Vector3& center() const { return _center; }
    void           SetCenter(const Vector3& center);

    CharacterController* target() const { return _target.Get(); }
    // A new target counts as outside until the next fixed step finds it inside.
    void                 SetTarget(CharacterController* target);
    bool                 isTargetInside() const { return _inside; }

    // Whether the target's capsule overlaps the sphere now, as placed by the transforms.
    bool Overlaps() const;

private:
    friend class ProximitySensors;
};

} // namespace engine
