/*
 * Turns requests to walk, change gait or strike into controller parameters; without an animator
 * they do nothing.
 */
#include "game/arena/Characters/Enemy/EnemyAnimator.hpp"

namespace Characters::Enemy {

void EnemyAnimator::StartMovement() {
    if (engine::Animator* animator = _animator.Get()) animator->SetBool(IsWalkingId, true);
}

void EnemyAnimator::StopMovement() {
    if (engine::Animator* animator = _animator.Get()) animator->SetBool(IsWalkingId, false);
}

void EnemyAnimator::SetWalkingType(WalkingType walkingType) {
    // The enum's number itself reaches the controller, so renumbering WalkingType changes which
    // gait is asked for.
    if (engine::Animator* animator = _animator.Get()) animator->SetFloat(WalkingId, static_cast<float>(walkingType));
}

void EnemyAnimator::Attack() {
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(AttackId);
}

} // namespace Characters::Enemy
