/*
 * Gives the enemy's other components a few plain calls in place of controller parameters, whose
 * hashes stay private here.
 */
#pragma once
#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/arena/Characters/Enemy/WalkingType.hpp"

namespace Characters::Enemy {

// Drives the enemy's animation controller: walking on or off, the gait, the strike.
class EnemyAnimator : public engine::Component {
    // Hashed at compile time from the controller's parameter names: a spelling that differs from
    // the controller's still compiles but addresses another parameter.
    static constexpr int IsWalkingId = engine::Animator::StringToHash("IsWalking");
    static constexpr int WalkingId   = engine::Animator::StringToHash("WalkingId");
    static constexpr int AttackId    = engine::Animator::StringToHash("Attack");

    engine::Ref<engine::Animator> _animator;

public:
    void SetAnimator(engine::Animator& animator) { _animator.Reset(&animator); }

    void StartMovement();
    void StopMovement();
    void SetWalkingType(WalkingType walkingType);
    void Attack();
};

} // namespace Characters::Enemy
