#pragma once
#include "game/arena/StaticData/Weapon/WeaponTypeId.hpp"
#include "game/arena/Services/IService.hpp"

namespace Services::WeaponStatsSwitcher {

// The weapon card selected in the lobby, which decides the weapon of the next run.
class IWeaponStatsSwitcherService : public IService {
public:
    virtual ::StaticData::Weapon::WeaponTypeId CurrentWeaponTypeId() const = 0;
    virtual void                             Clear()                     = 0;
};

} // namespace Services::WeaponStatsSwitcher
