/*
 * Declares a component that joins a text, a format string and a weapon type to the service that
 * computes damage. SetParts supplies the first three, then Construct supplies the service and
 * fills the text.
 */
#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/arena/StaticData/Weapon/WeaponTypeId.hpp"

namespace engine {
class Text;
}
namespace Services::StaticData {
class IStaticDataService;
}
namespace Services::Weapon {
class IWeaponDamageEnhancerService;
}

namespace UI::Elements {

// A weapon's card in the lobby with its damage after the bought upgrades.
class WeaponStatsUI : public engine::Component {
    engine::Ref<engine::Text>                    _damageText;
    // Format for FormatText; the default shows the bare number.
    std::string                                  _damageString = "{0}";
    ::StaticData::Weapon::WeaponTypeId           _weaponTypeId = ::StaticData::Weapon::WeaponTypeId::Pistol;
    Services::StaticData::IStaticDataService*    _staticDataService           = nullptr;
    // Not owned. It is used again in OnDestroy to unsubscribe, so the service has to live at least
    // until then.
    Services::Weapon::IWeaponDamageEnhancerService* _weaponDamageEnhancerService = nullptr;

protected:
    void OnDestroy() override;

public:
    void SetParts(engine::Text& damageText, std::string damageString, ::StaticData::Weapon::WeaponTypeId weaponTypeId);

    ::StaticData::Weapon::WeaponTypeId WeaponTypeId() const { return _weaponTypeId; }

    void Construct(Services::StaticData::IStaticDataService*        staticDataService,
                   Services::Weapon::IWeaponDamageEnhancerService* weaponDamageEnhancerService);

private:
    // Runs once from Construct and then on every level change.
    void UpdateText();
};

} // namespace UI::Elements
