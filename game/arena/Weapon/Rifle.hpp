#pragma once
#include "game/arena/Weapon/WeaponBase.hpp"

namespace Weapon {

// The weapon kind of its template; all its behaviour is the base's.
class Rifle final : public WeaponBase {};

} // namespace Weapon
