#pragma once
#include <string>

#include "game/levels/Configs/SkyBoxes.hpp"
#include "game/levels/LevelModes.hpp"

namespace engine {
class Scene;
}

namespace content::levels {

// A look at one world under one sky: a sample chain of platforms with decorations and the four
// portals at its end, the runner going round it and the follow camera behind. Started as the games
// "levels-showcase" (the city by day), "levels-showcase-<World>" (a world under its own sky) and
// "levels-showcase-<World>-<Sky>".
std::string ShowcaseSceneName(LevelModes mode, LevelGame::Configs::SkyBoxes sky);
void        BuildShowcase(engine::Scene& scene, LevelModes mode, LevelGame::Configs::SkyBoxes sky);

} // namespace content::levels
