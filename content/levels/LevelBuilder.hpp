// The one builder of the level game's levels: reads the level descriptions, checks them when they are
// loaded and turns each into a level template (a prefab registered under the description's own path).
#pragma once
#include <stdexcept>
#include <string>

#include "content/levels/LevelDescription.hpp"
#include "game/levels/Configs/LevelConfigs.hpp"

namespace engine {
class Entity;
}

namespace content::levels {

constexpr const char* LevelConfigsPath = "Levels/LevelConfigs";

// A level description or the cluster list is unusable; the message names the asset and the fault.
class LevelConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The templates the level descriptions may place (enemies, traps).
void RegisterLevelTemplates();

// Reads and checks one description; throws LevelConfigError.
LevelDescription LoadLevelDescription(const std::string& path);

// Reads and checks every world's clusters and every level they list, and registers each level's template.
// Throws LevelConfigError, so a broken level stops the game at start rather than in the middle of play.
LevelGame::Configs::LevelConfigs LoadLevelConfigs(const std::string& path = LevelConfigsPath);

// Fills `root` with the level: a PlatformsManager on it, the platforms, their paths, enemies and traps.
void BuildLevel(engine::Entity& root, const LevelDescription& level);

} // namespace content::levels
