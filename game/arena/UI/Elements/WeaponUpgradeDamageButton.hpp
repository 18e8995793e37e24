#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

#include "engine/ui/Button.hpp"
namespace Services::Weapon {
class IWeaponDamageEnhancerService;
}

namespace UI::Elements {

// A bare upgrade button (the lobby uses the panel instead): each tap buys one damage upgrade.
class WeaponUpgradeDamageButton : public engine::Component {
    engine::Ref<engine::Button>                     _button;
    Services::Weapon::IWeaponDamageEnhancerService* _weaponDamageEnhancerService = nullptr;

protected:
    void Awake() override;

public:
    void SetParts(engine::Button& button) { _button.Reset(&button); }

    void Construct(Services::Weapon::IWeaponDamageEnhancerService* weaponDamageEnhancerService) {
        _weaponDamageEnhancerService = weaponDamageEnhancerService;
    }

private:
    void Upgrade();
};

} // namespace UI::Elements
