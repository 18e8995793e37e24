/*
 * Shows the damage of one weapon type and rewrites it whenever the upgrade level changes. SetParts
 * has to come before Construct, because Construct writes the text at once from the format and
 * weapon type stored there. OnDestroy ends the subscription.
 */
#include "game/arena/UI/Elements/WeaponStatsUI.hpp"

#include "engine/ui/Text.hpp"
#include "game/arena/Services/Weapon/IWeaponDamageEnhancerService.hpp"
#include "game/arena/UI/Elements/TextFormat.hpp"

namespace UI::Elements {

void WeaponStatsUI::SetParts(engine::Text& damageText, std::string damageString,
                             ::StaticData::Weapon::WeaponTypeId weaponTypeId) {
    _damageText.Reset(&damageText);
    _damageString = std::move(damageString);
    _weaponTypeId = weaponTypeId;
}

void WeaponStatsUI::Construct(Services::StaticData::IStaticDataService*        staticDataService,
                              Services::Weapon::IWeaponDamageEnhancerService* weaponDamageEnhancerService) {
    _staticDataService           = staticDataService;
    _weaponDamageEnhancerService = weaponDamageEnhancerService;
    // UpdateText uses the service without a check. It is reached only past this line, directly or
    // through the event, so a null service leaves the text as it was.
    if (!weaponDamageEnhancerService) return;
    weaponDamageEnhancerService->OnLevelChanged().Subscribe(this, &WeaponStatsUI::UpdateText);
    UpdateText();
}

void WeaponStatsUI::OnDestroy() {
    if (_weaponDamageEnhancerService)
        _weaponDamageEnhancerService->OnLevelChanged().Unsubscribe(this, &WeaponStatsUI::UpdateText);
}

void WeaponStatsUI::UpdateText() {
    if (engine::Text* text = _damageText.Get())
        text->SetText(FormatText(_damageString, _weaponDamageEnhancerService->CalculateDamageForWeapon(_weaponTypeId)));
}

} // namespace UI::Elements
