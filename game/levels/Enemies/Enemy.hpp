// An enemy standing on a platform of the level game: it waits until its platform is reached, then walks at
// the player; hits knock it down as a ragdoll, a head shot plays its reaction first, and at no health left it
// dies and leaves its platform's list. This base damages without killing; CommonEnemy and Boss are the
// enemies the levels place. Every reference may be missing (a bare enemy in a test level).
#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "game/levels/Enemies/BodyParts.hpp"
#include "game/levels/Enemies/EnemyStates.hpp"

namespace engine {
class Puppet;
}

namespace LevelGame::Enemies {

namespace States {
class EnemyStateMachine;
}
class BreakingHead;
class ColoringAtDeath;
class EnemyAnimation;
class EnemyMovement;

class Enemy : public engine::Component {
public:
    engine::Ref<engine::Entity> TruePosition; // the point the player's character aims at

protected:
    bool _isDead   = false;
    bool _isActive = false;

public:
    engine::Ref<engine::Puppet>            Puppet;
    engine::Ref<States::EnemyStateMachine> stateMachine;
    engine::Ref<EnemyAnimation>            enemyAnimation;
    engine::Ref<EnemyMovement>             enemyMovement;
    engine::Ref<ColoringAtDeath>           coloringAtDeath; // may be missing
    float                                  health = 10.0f;

protected:
    engine::Ref<BreakingHead> _breakingHead; // may be missing

public:
    EnemyStates State = EnemyStates::Wait;

protected:
    bool _isFall = false; // inside the no-knock-down window after a hit
    int  _legs   = 3;     // the legs still on: 1 the right, 2 the left

public:
    bool IsDead() const { return _isDead; }
    bool IsActive() const { return _isActive; }
    int  Legs() const { return _legs; }
    bool IsFalling() const { return _isFall; }
    // Where to aim: the aim point when set, else the enemy's own position.
    engine::Vector3 AimPoint() const;
    void            SetBreakingHead(BreakingHead* head);
    BreakingHead*   breakingHead() const;

    // Once only; the platform hears of it at once.
    virtual void Kill();
    virtual void Damage(float damage);
    // The body part has already doubled the damage.
    virtual void HeadShoot(float damage, const engine::Vector3& direction);

    // The player has reached this enemy's platform.
    virtual void Activate();
    // The level failed: stop and wait.
    virtual void Deactivate();
    // A limb came off: the gait follows the legs left.
    void RipedOffPart(BodyParts bodyPart);

protected:
    void RemoveFromPlatform();
    void PaintGray();
    // A lethal head hit: dead at once, without Kill's state change (the reaction plays first).
    void DieByHeadShot(const engine::Vector3& direction);
    // Where a hit leads from the current state, once its health was taken.
    void KnockDown();
    void HeadShotReaction();
};

} // namespace LevelGame::Enemies
