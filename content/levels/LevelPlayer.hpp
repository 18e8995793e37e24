#pragma once

namespace engine {
class Scene;
}

namespace LevelGame::Player {
class Player;
}

namespace content::levels {

constexpr const char* RunnerTuningPath = "Tuning/Levels/Runner";

// The level game's player character with its path follower, states, turning and world transition.
LevelGame::Player::Player& BuildLevelPlayer(engine::Scene& scene);

} // namespace content::levels
