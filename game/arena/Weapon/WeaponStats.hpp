#pragma once
#include "engine/storage/Json.hpp"

namespace Weapon {

// A weapon's numbers before upgrades and abilities.
struct WeaponStats {
    float FireRate = 0.0f; // shots per minute
    float Damage   = 0.0f; // of one bullet
    float Range    = 0.0f; // detection range, world units
};
ENGINE_JSON_RECORD(WeaponStats, FireRate, Damage, Range)

} // namespace Weapon
