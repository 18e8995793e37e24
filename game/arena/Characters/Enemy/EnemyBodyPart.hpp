#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/arena/Characters/Enemy/IHittable.hpp"

namespace engine {
class Puppet;
class Rigidbody;
} // namespace engine

namespace Characters::Enemy {

class EnemyBodyPartRipOff;
class EnemyHealth;

// One collider of the enemy's ragdoll. A hit damages the enemy, pushes this part and, on a limb,
// tears the limb off at the first hit whatever health is left.
class EnemyBodyPart : public engine::Component, public IHittable {
    engine::Ref<EnemyHealth>         _health;
    engine::Ref<engine::Rigidbody>   _rigidbody;
    engine::Ref<EnemyBodyPartRipOff> _enemyBodyPartRipOff; // empty on the torso and the head
    engine::Ref<engine::Puppet>      _puppet;              // woken before the push, when it rests kinematic

public:
    void SetParts(EnemyHealth& health, engine::Rigidbody& rigidbody, EnemyBodyPartRipOff* ripOff = nullptr);
    void SetPuppet(engine::Puppet& puppet);

    void Hit(float damage, engine::Vector3 force) override;
};

} // namespace Characters::Enemy
