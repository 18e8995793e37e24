#pragma once

namespace engine {
class Scene;
}

namespace content::levels {

// The level flow's part of the level scene: the game manager with its level spawner (every level checked
// here, so a broken one stops the game at start) and the social SDK's start-up.
void BuildLevelFlow(engine::Scene& scene);

} // namespace content::levels
