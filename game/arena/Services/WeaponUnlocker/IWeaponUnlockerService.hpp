/*
 * Reports which weapons are unlocked and how far the next one is, and lets the lobby advance to
 * it.
 */
#pragma once
#include <vector>

#include "game/arena/Services/IService.hpp"
#include "game/arena/StaticData/Weapon/WeaponStaticData.hpp"

namespace Services::WeaponUnlocker {

// Unlocks the weapons one after another by counting lost runs.
class IWeaponUnlockerService : public IService {
public:
    // Ask again rather than keep the reference: loading, saving or UnlockAllWeapons may switch to
    // another list.
    virtual const std::vector<::StaticData::Weapon::WeaponTypeId>& AlreadyUnlockedWeapons() const   = 0;
    // From 0 to 100, rounded to one decimal: 1 lost run of 3 gives 33.3.
    virtual float                                              CurrentUnlockingPercentage() const = 0;
    virtual ::StaticData::Weapon::WeaponTypeId                   CurrentUnlockingWeaponId() const  = 0;
    virtual const ::StaticData::Weapon::WeaponStaticData&        CurrentWeaponData() const         = 0;
    // Moves on to the next weapon once the current one has reached its count; otherwise changes
    // nothing.
    virtual void                                               UpdateValues()                    = 0;
    virtual void                                               UnlockAllWeapons()                = 0;
};

} // namespace Services::WeaponUnlocker
