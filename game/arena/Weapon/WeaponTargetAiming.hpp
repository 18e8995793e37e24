#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Quaternion.hpp"

namespace Characters::Enemy { class ITarget; }

namespace Weapon {

// A turret-style aimer: turns its transform towards the target at a bounded angular speed. Nothing
// sets a target today: the weapon faces its target because the body it is held by turns.
class WeaponTargetAiming : public engine::Component {
    float                                   _speed = 360.0f; // degrees per second
    engine::Quaternion                      _rotationTarget = engine::Quaternion::identity;
    engine::Ref<Characters::Enemy::ITarget> _target;

protected:
    void Update() override;

public:
    void SetSpeed(float degreesPerSecond) { _speed = degreesPerSecond; }

    void SetTarget(Characters::Enemy::ITarget* target);
    void SetDefault();
};

} // namespace Weapon
