#pragma once
#include <string>

#include "engine/storage/Json.hpp"
#include "game/arena/StaticData/Weapon/WeaponTypeId.hpp"
#include "game/arena/Weapon/WeaponStats.hpp"

namespace StaticData::Weapon {

// One weapon kind's configuration; templates are named by prefab path.
struct WeaponStaticData {
    StaticData::Weapon::WeaponTypeId WeaponTypeId = WeaponTypeId::Pistol;
    ::Weapon::WeaponStats            Stats;
    int                              NeededCountOfLoses = 0; // lost runs that unlock it once it is being unlocked
    std::string                      Template;               // the weapon model under the player
    std::string                      UIContainer;            // its card in the lobby
    std::string                      UnlockingProgressBarTemplate; // shown in the fail window while it is unlocked
};
ENGINE_JSON_RECORD(WeaponStaticData, WeaponTypeId, Stats, NeededCountOfLoses, Template, UIContainer,
                   UnlockingProgressBarTemplate)

} // namespace StaticData::Weapon
