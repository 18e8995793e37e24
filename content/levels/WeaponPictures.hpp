#pragma once
#include "engine/ui/PixelCanvas.hpp"
#include "game/levels/Configs/Weapons/WeaponDataConfig.hpp"

namespace content::levels {

// A side view of the weapon kind, muzzle to the right, outlined for a shop tile.
engine::PixelCanvas PaintWeapon(LevelGame::Configs::Weapons::WeaponType type, int width, int height);

// Paints the entry's picture at its sprite's size and registers it under its sprite's name.
void RegisterWeaponPicture(const LevelGame::Configs::Weapons::WeaponDataConfig& config);

} // namespace content::levels
