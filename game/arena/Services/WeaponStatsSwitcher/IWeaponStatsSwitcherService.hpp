#pragma once
#include <vector>

#include "game/arena/Services/IService.hpp"
#include "game/arena/StaticData/Weapon/WeaponTypeId.hpp"

namespace UI::Elements { class WeaponStatsUI; }

namespace Services::WeaponStatsSwitcher {

// The weapon card selected in the lobby, which decides the weapon of the next run.
class IWeaponStatsSwitcherService : public IService {
public:
    // Pistol while no card is shown (or the shown one is gone).
    virtual ::StaticData::Weapon::WeaponTypeId CurrentWeaponTypeId() const                                = 0;
    // The cards of a freshly built lobby, one per unlocked weapon, in the unlocked list's order.
    virtual void Initialize(const std::vector<UI::Elements::WeaponStatsUI*>& weaponsStats)                = 0;
    virtual void Clear()                                                                                  = 0;
    virtual void MoveToNextElement()                                                                      = 0;
    virtual void MoveToPreviousElement()                                                                  = 0;
};

} // namespace Services::WeaponStatsSwitcher
