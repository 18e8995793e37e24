#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/routines/Routine.hpp"

namespace Characters {
class IHealth;
class TriggerObserver;
} // namespace Characters

namespace Characters::Enemy {

class EnemyAnimator;
class EnemyMovement;

// Strikes whatever with a health enters the attack volume: at once, then every _attackDelay seconds
// of game time while it stays inside and lives. A pending wait is not cut short by an exit.
class EnemyAttack : public engine::Component {
    engine::Ref<TriggerObserver> _triggerObserver;
    engine::Ref<EnemyMovement>   _movement;
    engine::Ref<EnemyAnimator>   _animator;
    float                        _damage      = 1.0f;
    float                        _attackDelay = 2.0f;
    engine::RoutineHandle        _attackRoutine;
    engine::Ref<IHealth>         _playerHealth;
    bool                         _isActive    = false;
    bool                         _isAttacking = false;
    bool                         _isSubscribed = false;

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

public:
    void SetParts(TriggerObserver& triggerObserver, EnemyMovement& movement, EnemyAnimator& animator);
    void SetAttack(float damage, float attackDelay);

    bool IsAttacking() const { return _isAttacking; }

    void StartAttack() { SetEnabled(true); }
    void StopAttack() { SetEnabled(false); }

private:
    void            AimSensor();
    void            TriggerEnter(engine::Collider& other);
    void            TriggerExit(engine::Collider& other);
    engine::Routine AttackDelay();
    void            Attack();
};

} // namespace Characters::Enemy
