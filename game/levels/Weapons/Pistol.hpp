// The pistol: one bullet per tap, from its muzzle.
#pragma once
#include "game/levels/Weapons/BaseWeapon.hpp"

namespace LevelGame::Weapons {

class Pistol : public BaseWeapon {};

} // namespace LevelGame::Weapons
