#pragma once
#include <vector>

#include "engine/storage/Json.hpp"
#include "game/arena/StaticData/Weapon/WeaponTypeId.hpp"

namespace Data {

// Everything the arena game keeps between launches; stored as one JSON text.
struct PlayerProgress {
    int                                           MoneyCount         = 0;
    int                                           DamageUpgradeLevel = 0;
    int                                           WeaponId           = 0; // index, in the unlocking order, of the weapon being unlocked
    int                                           LosesCount         = 0; // lost runs towards that weapon
    std::vector<StaticData::Weapon::WeaponTypeId> UnlockedWeapons    = {StaticData::Weapon::WeaponTypeId::Pistol};
    bool                                          IsFirstStart       = true;
    bool                                          IsAbilityFirstShow = true;
    bool                                          IsVibroEnabled     = true;
};
ENGINE_JSON_RECORD(PlayerProgress, MoneyCount, DamageUpgradeLevel, WeaponId, LosesCount, UnlockedWeapons, IsFirstStart,
                   IsAbilityFirstShow, IsVibroEnabled)

} // namespace Data
