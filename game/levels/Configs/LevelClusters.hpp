// Levels played one after another before the portal choice. Only the first four are ever played: the
// level index is the won-level counter modulo 4.
#pragma once
#include <vector>

#include "game/levels/Configs/LevelConfig.hpp"

namespace LevelGame::Configs {

struct LevelClusters {
    std::vector<Configs::LevelConfig> LevelConfigs; // in play order
};

} // namespace LevelGame::Configs
