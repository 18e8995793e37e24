#pragma once
#include "game/levels/Configs/Weapons/BulletsDataConfig.hpp"
#include "game/levels/Configs/Weapons/WeaponDataConfigs.hpp"

namespace content::levels {

inline constexpr const char* WeaponCataloguePath = "Configs/Weapons/WeaponDataConfigs";
inline constexpr const char* BulletsConfigPath   = "Configs/Weapons/BulletsDataConfig";

// The level game's weapon catalogue, loaded and checked once (again after the assets change), with
// every weapon's picture ready for the renderer.
const LevelGame::Configs::Weapons::WeaponDataConfigs& WeaponCatalogue();
const LevelGame::Configs::Weapons::BulletsDataConfig& BulletSchemes();

} // namespace content::levels
