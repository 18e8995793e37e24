// One playable level: the template to build, what winning it pays and the sky it is played under.
#pragma once
#include <string>

#include "game/levels/Configs/SkyBoxes.hpp"

namespace LevelGame::Configs {

struct LevelConfig {
    std::string LevelTemplate; // prefab path; the built root carries a PlatformsManager
    int         LevelReward = 0;
    SkyBoxes    SkyBox      = SkyBoxes::Day;
};

} // namespace LevelGame::Configs
