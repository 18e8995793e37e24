#pragma once
#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace Weapon {

// Plays the weapon's "Shoot" animation on every shot.
class WeaponAnimator : public engine::Component {
    int                           _shootTriggerHashCode = engine::Animator::StringToHash("Shoot");
    engine::Ref<engine::Animator> _animator;

public:
    void SetAnimator(engine::Animator* animator) { _animator = animator; }

    void Shoot();
};

} // namespace Weapon
