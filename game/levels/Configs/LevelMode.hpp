// The clusters of one world, in play order; after the last the world starts again from its first.
#pragma once
#include <vector>

#include "game/levels/Configs/LevelClusters.hpp"
#include "game/levels/LevelModes.hpp"

namespace LevelGame::Configs {

struct LevelMode {
    LevelModes                          Mode = LevelModes::Default;
    std::vector<Configs::LevelClusters> LevelClusters;
};

} // namespace LevelGame::Configs
