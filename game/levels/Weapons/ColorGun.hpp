// The paint gun: fires one bullet whenever its reload allows while the finger is held.
#pragma once
#include "game/levels/Weapons/HoldFireWeapon.hpp"

namespace LevelGame::Weapons {

class ColorGun : public HoldFireWeapon {};

} // namespace LevelGame::Weapons
