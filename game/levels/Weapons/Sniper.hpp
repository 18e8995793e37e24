// The sniper rifle: one heavy bullet per tap, from its muzzle.
#pragma once
#include "game/levels/Weapons/BaseWeapon.hpp"

namespace LevelGame::Weapons {

class Sniper : public BaseWeapon {};

} // namespace LevelGame::Weapons
