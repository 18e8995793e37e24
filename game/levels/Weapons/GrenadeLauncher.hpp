// What the two grenade weapons share: a shot creates a copy of the grenade template at the muzzle and
// pushes it; the grenade's own damage applies, not the weapon's.
#pragma once
#include <string>

#include "engine/math/Vector3.hpp"

namespace engine {
class Entity;
}

namespace LevelGame::Weapons {

class BaseGrenade;

// None, with a warning, when the template is not registered or carries no grenade.
BaseGrenade* LaunchGrenade(const std::string& grenadeTemplate, engine::Entity& muzzle, bool takeMuzzleRotation,
                           const engine::Vector3& force);

} // namespace LevelGame::Weapons
