#pragma once
#include <string>
#include <vector>

#include "game/levels/Configs/Weapons/BulletConfig.hpp"

namespace LevelGame::Configs::Weapons {

// The bullet colour schemes, loaded from a JSON asset.
class BulletsDataConfig {
public:
    std::vector<BulletConfig> Configs;

    // Throws std::invalid_argument naming the asset and the member for a bad scheme.
    static BulletsDataConfig Load(const std::string& assetPath);
};

} // namespace LevelGame::Configs::Weapons
