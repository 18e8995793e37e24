/*
 * Keeps count of the lost legs and sets the gait to match; lost hands change nothing. The flags
 * are set even without an animator.
 */
#include "game/arena/Characters/Enemy/EnemyBodyPartsObserver.hpp"

#include "game/arena/Characters/Enemy/EnemyAnimator.hpp"

namespace Characters::Enemy {

void EnemyBodyPartsObserver::SetAnimator(EnemyAnimator& animator) { _animator.Reset(&animator); }

void EnemyBodyPartsObserver::PartDetached(BodyPart bodyPart) {
    EnemyAnimator* animator = _animator.Get();
    switch (bodyPart) {
    case BodyPart::RightLeg:
        if (animator) animator->SetWalkingType(WalkingType::JumpLeft);
        _isWithoutRightLeg = true;
        break;
    case BodyPart::LeftLeg:
        if (animator) animator->SetWalkingType(WalkingType::JumpRight);
        _isWithoutLeftLeg = true;
        break;
    case BodyPart::LeftHand:
    case BodyPart::RightHand: break;
    }
    // Runs after the switch to override its choice: with the right leg gone, losing the left first
    // sets JumpRight, then Crawl within the same call.
    if (_isWithoutLeftLeg && _isWithoutRightLeg && animator) animator->SetWalkingType(WalkingType::Crawl);
}

} // namespace Characters::Enemy
