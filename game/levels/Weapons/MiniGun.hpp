// The minigun: fires one bullet whenever its reload allows while the finger is held.
#pragma once
#include "game/levels/Weapons/HoldFireWeapon.hpp"

namespace LevelGame::Weapons {

class MiniGun : public HoldFireWeapon {};

} // namespace LevelGame::Weapons
