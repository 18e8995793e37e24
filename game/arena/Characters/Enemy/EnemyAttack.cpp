/*
 * Turns trigger events into a repeated strike. Start subscribes to the observer and OnDestroy
 * unsubscribes, while OnEnable and OnDisable only switch the attack on and off in between. An
 * entry stores the victim, halts the movement and starts the AttackDelay routine; an exit clears
 * _isAttacking, which the routine reads after its wait. _attackRoutine is non-empty only while a
 * routine is pending, which keeps two from striking side by side.
 */
#include "game/arena/Characters/Enemy/EnemyAttack.hpp"

#include "engine/core/World.hpp"
#include "engine/physics/CharacterController.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/ProximitySensor.hpp"
#include "game/arena/Characters/Enemy/EnemyAnimator.hpp"
#include "game/arena/Characters/Enemy/EnemyMovement.hpp"
#include "game/arena/Characters/IHealth.hpp"
#include "game/arena/Characters/Player/PlayerMovement.hpp"
#include "game/arena/Characters/TriggerObserver.hpp"

namespace Characters::Enemy {

void EnemyAttack::SetParts(TriggerObserver& triggerObserver, EnemyMovement& movement, EnemyAnimator& animator) {
    _triggerObserver.Reset(&triggerObserver);
    _movement.Reset(&movement);
    _animator.Reset(&animator);
}

void EnemyAttack::SetAttack(float damage, float attackDelay) {
    _damage      = damage;
    _attackDelay = attackDelay;
}

void EnemyAttack::OnEnable() {
    _isActive = true;
    AimSensor();
}

void EnemyAttack::Start() {
    AimSensor();
    TriggerObserver* observer = _triggerObserver.Get();
    if (!observer) return;
    observer->TriggerEnter.Subscribe(this, &EnemyAttack::TriggerEnter);
    observer->TriggerExit.Subscribe(this, &EnemyAttack::TriggerExit);
    _isSubscribed = true;
}

void EnemyAttack::OnDisable() {
    _isActive = false;
    // Stopped from outside, the routine never reaches its own last line, so the handle is cleared
    // here as well.
    if (_attackRoutine) StopRoutine(_attackRoutine);
    _attackRoutine = {};
}

void EnemyAttack::OnDestroy() {
    TriggerObserver* observer = _triggerObserver.Get();
    if (!_isSubscribed || !observer) return;
    observer->TriggerEnter.Unsubscribe(this, &EnemyAttack::TriggerEnter);
    observer->TriggerExit.Unsubscribe(this, &EnemyAttack::TriggerExit);
}

// Only the player ever walks into an attack volume, so a sensor volume watches the player's capsule
// alone: a dead player's too, whose movement is off. A player made after the enemy is found at its Start.
void EnemyAttack::AimSensor() {
    TriggerObserver* observer = _triggerObserver.Get();
    auto*            sensor   = observer ? observer->GetComponent<engine::ProximitySensor>() : nullptr;
    // A sensor that already has a target keeps it, so the second call, from Start, searches the
    // world only if the first found no player.
    if (!sensor || sensor->target()) return;
    if (auto* player = entity().world().FindObjectOfType<Player::PlayerMovement>(true))
        sensor->SetTarget(player->GetComponent<engine::CharacterController>());
}

void EnemyAttack::TriggerEnter(engine::Collider& other) {
    // The subscription outlives a disable, so entries still arrive while the attack is off.
    if (!_isActive) return;
    IHealth* health = other.entity().GetComponent<IHealth>();
    if (!health) return;
    if (EnemyMovement* movement = _movement.Get()) movement->StopMovement();
    _playerHealth.Reset(health);
    _isAttacking = true;
    // A victim back before the wait ends is taken up by the old routine. With a delay of 2 s, a
    // strike at 0, an exit at 0.5 and a return at 1, the next strike falls at 2, not at 1.
    if (_attackRoutine) return;
    const engine::RoutineHandle started = StartRoutine(AttackDelay());
    // A victim already dead ends the sequence before it is handed back.
    if (entity().world().Routines().IsRunning(started)) _attackRoutine = started;
}

void EnemyAttack::TriggerExit(engine::Collider&) {
    if (EnemyMovement* movement = _movement.Get()) movement->StartMovement();
    _isAttacking = false;
}

engine::Routine EnemyAttack::AttackDelay() {
    // Tested anew after each wait, in which the victim may have left, died or ceased to exist.
    while (_isAttacking && _playerHealth && _playerHealth->Current() > 0.0f) {
        Attack();
        co_await engine::WaitForSeconds{_attackDelay};
    }
    _attackRoutine = {};
}

void EnemyAttack::Attack() {
    if (EnemyAnimator* animator = _animator.Get()) animator->Attack();
    // Needs no null check of its own: the loop in AttackDelay tests the reference just before the
    // call.
    _playerHealth->TakeDamage(_damage);
}

} // namespace Characters::Enemy
