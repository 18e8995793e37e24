#pragma once
#include <string>

#include "engine/ui/Image.hpp"
#include "game/levels/Configs/Weapons/WeaponType.hpp"

namespace LevelGame::Configs::Weapons {

// One weapon of the catalogue: what the shop sells, the win screen promises and the controller builds.
struct WeaponDataConfig {
    std::string                 id; // the bought-weapons list stores it: do not change after the value is set!
    Weapons::WeaponType         WeaponType = Weapons::WeaponType::Pistol;
    std::string                 WeaponTemplate; // prefab path of the weapon entity
    int                         unlockLevel = 0; // won levels at which it becomes available
    int                         cost        = 0; // soft currency
    engine::Sprite              weaponImage;
};

} // namespace LevelGame::Configs::Weapons
