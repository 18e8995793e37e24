/*
 * Switches the weapon's firing on and off by enabling or disabling its shooting component, which
 * does nothing when none is set, and removes the weapon by destroying its entity.
 */
#include "game/arena/Weapon/WeaponBase.hpp"

#include "engine/core/World.hpp"
#include "game/arena/Weapon/Shooting/WeaponShooting.hpp"

namespace Weapon {

void WeaponBase::SetShooting(Shooting::WeaponShooting* shooting) { _shooting = shooting; }

void WeaponBase::EnableShooting() {
    if (Shooting::WeaponShooting* shooting = _shooting.Get()) shooting->SetEnabled(true);
}

void WeaponBase::DisableShooting() {
    if (Shooting::WeaponShooting* shooting = _shooting.Get()) shooting->SetEnabled(false);
}

void WeaponBase::DestroyWeapon() { engine::World::Current().Destroy(entity()); }

} // namespace Weapon
