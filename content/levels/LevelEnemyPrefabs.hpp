// The level game's enemy templates: common enemies in several looks and sizes per world and a boss per
// world, built on the engine's puppet from primitives. Level descriptions name them by path, or name the
// world-neutral "Common" / "Boss" (or the old stand-in) and let the level builder pick the world's look.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/Configs/SkyBoxes.hpp"

namespace content::levels {

constexpr const char* LevelEnemiesPrefix = "Prefabs/Levels/Enemies/";
// Names the builder resolves by the level's world.
constexpr const char* AnyCommonEnemyPath = "Prefabs/Levels/Enemies/Common";
constexpr const char* AnyBossEnemyPath   = "Prefabs/Levels/Enemies/Boss";
constexpr const char* StandInEnemyPath   = "Prefabs/Levels/CapsuleEnemy"; // the flow's stand-in, still in old levels

// Physics layers of the enemies' bodies and of what they leave behind.
constexpr int LevelEnemyLayer  = 20;
constexpr int LevelDebrisLayer = 21;
// The portals: met by everything as the default layer is, and aimed at through a touch as enemies are.
constexpr int LevelTargetLayer = 22;

// Registers every enemy template; safe to call again.
void RegisterLevelEnemies();

// The world an enemy look belongs to, from a level's sky ("Default" for the day, sunset and night skies).
std::string_view EnemyWorld(LevelGame::Configs::SkyBoxes sky);
// The registered common enemies of a world, in order, and its boss.
std::vector<std::string> CommonEnemyPaths(std::string_view world);
std::string              BossEnemyPath(std::string_view world);

// The template an enemy entry stands for: world-neutral names and the stand-in become the world's
// commons in turn (by `index`) or its boss; any other name is itself.
std::string ResolveEnemyTemplate(const std::string& name, LevelGame::Configs::SkyBoxes sky, int index);

} // namespace content::levels
