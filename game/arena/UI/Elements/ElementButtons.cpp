/*
 * Two button handlers that ask a service to step to the next or the previous element. Construct()
 * stores the service and wires the click, which is passed straight on; neither handler keeps a
 * position of its own.
 */
#include "game/arena/UI/Elements/ElementButtons.hpp"

#include "engine/ui/Button.hpp"
#include "game/arena/Services/WeaponStatsSwitcher/IWeaponStatsSwitcherService.hpp"

namespace UI::Elements {

void NextElementButton::Construct(Services::WeaponStatsSwitcher::IWeaponStatsSwitcherService* weaponStatsSwitcherService) {
    _weaponStatsSwitcherService = weaponStatsSwitcherService;
    // SetParts() has to come first: with no button set yet, nothing is subscribed here.
    if (engine::Button* button = _button.Get()) button->OnClick.Subscribe(this, &NextElementButton::SwitchElement);
}

void NextElementButton::SwitchElement() {
    if (_weaponStatsSwitcherService) _weaponStatsSwitcherService->MoveToNextElement();
}

void PreviousElementButton::Construct(Services::WeaponStatsSwitcher::IWeaponStatsSwitcherService* weaponStatsSwitcherService) {
    _weaponStatsSwitcherService = weaponStatsSwitcherService;
    if (engine::Button* button = _button.Get()) button->OnClick.Subscribe(this, &PreviousElementButton::SwitchElement);
}

void PreviousElementButton::SwitchElement() {
    if (_weaponStatsSwitcherService) _weaponStatsSwitcherService->MoveToPreviousElement();
}

} // namespace UI::Elements
