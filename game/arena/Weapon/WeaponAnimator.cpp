/*
 * Sets the shoot trigger on the held animator, if there is one.
 */
#include "game/arena/Weapon/WeaponAnimator.hpp"

namespace Weapon {

void WeaponAnimator::Shoot() {
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(_shootTriggerHashCode);
}

} // namespace Weapon
