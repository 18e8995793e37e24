/*
 * Two components of the same shape, one for each direction. Each is set up in two steps,
 * SetParts() with the button and then Construct() with the service, because Construct() subscribes
 * to the button it finds at that moment.
 */
#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

#include "engine/ui/Button.hpp"
namespace Services::WeaponStatsSwitcher {
class IWeaponStatsSwitcherService;
}

namespace UI::Elements {

// The lobby's arrow that shows the next weapon card.
class NextElementButton : public engine::Component {
    engine::Ref<engine::Button>                                 _button;
    // Not owned; while it is null a click does nothing.
    Services::WeaponStatsSwitcher::IWeaponStatsSwitcherService* _weaponStatsSwitcherService = nullptr;

public:
    void SetParts(engine::Button& button) { _button.Reset(&button); }

    void Construct(Services::WeaponStatsSwitcher::IWeaponStatsSwitcherService* weaponStatsSwitcherService);

private:
    void SwitchElement();
};

// The lobby's arrow that shows the previous weapon card.
class PreviousElementButton : public engine::Component {
    engine::Ref<engine::Button>                                 _button;
    // Separate from the next arrow's pointer, so each arrow needs its own Construct() call.
    Services::WeaponStatsSwitcher::IWeaponStatsSwitcherService* _weaponStatsSwitcherService = nullptr;

public:
    void SetParts(engine::Button& button) { _button.Reset(&button); }

    void Construct(Services::WeaponStatsSwitcher::IWeaponStatsSwitcherService* weaponStatsSwitcherService);

private:
    void SwitchElement();
};

} // namespace UI::Elements
