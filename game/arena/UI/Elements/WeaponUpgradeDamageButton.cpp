/*
 * Turns each click into one request to raise the upgrade level. The button must be set before
 * Awake subscribes, while the service is looked up at the click.
 */
#include "game/arena/UI/Elements/WeaponUpgradeDamageButton.hpp"

#include "engine/ui/Button.hpp"
#include "game/arena/Services/Weapon/IWeaponDamageEnhancerService.hpp"

namespace UI::Elements {

void WeaponUpgradeDamageButton::Awake() {
    if (engine::Button* button = _button.Get()) button->OnClick.Subscribe(this, &WeaponUpgradeDamageButton::Upgrade);
}

void WeaponUpgradeDamageButton::Upgrade() {
    if (_weaponDamageEnhancerService) _weaponDamageEnhancerService->IncreaseUpgradeLevel();
}

} // namespace UI::Elements
