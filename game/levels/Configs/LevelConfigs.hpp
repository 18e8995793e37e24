// Every world's clusters of levels: what the level spawner chooses from.
#pragma once
#include <vector>

#include "game/levels/Configs/LevelMode.hpp"

namespace LevelGame::Configs {

// The number of levels a cluster is played as.
inline constexpr int LevelsPerCluster = 4;

struct LevelConfigs {
    std::vector<LevelMode> LevelsModes;
};

} // namespace LevelGame::Configs
