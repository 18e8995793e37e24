#pragma once

namespace engine {
class Scene;
}
namespace LevelGame::Managers {
class GameManager;
}

namespace content::levels {

// The level flow's part of the level scene: the game manager with its level spawner (every level checked
// here, so a broken one stops the game at start) and the social SDK's start-up.
// The manager wakes with the scene, so its player and environment are set on it before the build ends.
LevelGame::Managers::GameManager& BuildLevelFlow(engine::Scene& scene);

} // namespace content::levels
