// What the game manager asks of the scene's environment when a level is built: show the level's sky and
// the current world's scenery.
#pragma once
#include "game/levels/Configs/SkyBoxes.hpp"

namespace LevelGame::Managers {

class IEnvironmentController {
public:
    virtual ~IEnvironmentController() = default;
    virtual void OnEnvironmentChange(Configs::SkyBoxes skyBox) = 0;
};

} // namespace LevelGame::Managers
