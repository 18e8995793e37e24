#pragma once
#include "engine/math/Vector3.hpp"

namespace Characters::Enemy {

// Something a bullet or the shield can strike: the damage goes to its owner's health, the force is an
// impulse on the part that was hit.
class IHittable {
public:
    virtual ~IHittable() = default;

    virtual void Hit(float damage, engine::Vector3 force) = 0;
};

} // namespace Characters::Enemy
