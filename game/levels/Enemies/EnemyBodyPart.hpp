// The hit receiver on one collider of a level enemy's ragdoll: a head hit counts double and goes to the
// enemy's head shot, any other hit damages the enemy and tears off a detachable limb.
#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class Rigidbody;
}

namespace LevelGame::Enemies {

class BodyPartsRipOff;
class Enemy;

class EnemyBodyPart : public engine::Component {
public:
    engine::Ref<Enemy>             enemy;
    engine::Ref<engine::Rigidbody> rb;

private:
    bool _isHead = false;

public:
    bool canRiped  = false; // part of a detachable limb
    bool smallPart = false; // a lower segment: its limb's rip-off sits on a parent

private:
    engine::Ref<BodyPartsRipOff> _bodyParts;

protected:
    void Awake() override;

public:
    bool             IsHead() const { return _isHead; }
    BodyPartsRipOff* bodyParts() const { return _bodyParts.Get(); }

    // Template set-up: the owner, this entity's body, and whether this is the head (by the entity's name).
    void Init(Enemy& enemyParent);
    // A bullet's hit: its flight direction (unit length) and push, which the hit itself does not use.
    void Hit(float damage, const engine::Vector3& direction, float power);
    void Kill();
    // An impulse along the direction, except on the head of a living enemy.
    void PushEnemy(const engine::Vector3& direction, float power);
};

} // namespace LevelGame::Enemies
