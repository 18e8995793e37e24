#pragma once
#include <string>
#include <string_view>

namespace LevelGame::Managers {

// The level game's clips by name, as its content registers them (synthesised at boot).
namespace SoundClips {
inline constexpr std::string_view Hit          = "Sounds/Levels/Hit";
inline constexpr std::string_view HeadHit      = "Sounds/Levels/HeadHit";
inline constexpr std::string_view Explosion    = "Sounds/Levels/Explosion";
inline constexpr std::string_view Spring       = "Sounds/Levels/Spring";
inline constexpr std::string_view Blade        = "Sounds/Levels/Blade";
inline constexpr std::string_view Coins        = "Sounds/Levels/Coins";
inline constexpr std::string_view Click        = "Sounds/Levels/Click";
inline constexpr std::string_view ShotsFolder  = "Sounds/Levels/Shots/";

// The shot of a weapon kind, by the kind's name ("Pistol", "MiniGun", ...).
inline std::string Shot(std::string_view weaponKind) { return std::string(ShotsFolder) + std::string(weaponKind); }
} // namespace SoundClips

} // namespace LevelGame::Managers
