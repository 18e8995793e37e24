// The level game's weapons, projectiles and traps made to work: the looks of the armoury templates with
// the weapon, bullet, grenade and trap components wired to their named parts, tuned from
// "Tuning/Levels/Weapons".
#pragma once

#include <string>

#include "engine/core/Prefab.hpp"

namespace engine {
class Entity;
}
namespace LevelGame {
class Pooler;
}
namespace LevelGame::Weapons {
class WeaponController;
}

namespace content::levels {

inline constexpr const char* WeaponsTuningPath = "Tuning/Levels/Weapons";

// Registers the armoury templates if needed and arms those not armed yet; safe to call again.
void ArmLevelTemplates();
// The registered template with its looks alone, armed or not (the looks' own checks build it).
engine::Prefab TemplateLooks(const std::string& path);
// Copies of the pooled bullet the level keeps for its "Bullet" pool.
int BulletPoolSize();
// The level's "Bullet" pool, added to the pooler before it wakes.
void AddBulletPool(LevelGame::Pooler& pooler);
// The weapon controller in the character's weapon hand (its root when it has none), with the catalogue.
LevelGame::Weapons::WeaponController& AddWeaponController(engine::Entity& character);

} // namespace content::levels
