// The level game's weapon kinds. The player record stores the equipped one by number, so neither the
// numbers nor the order may change.
#pragma once
#include <array>
#include <string_view>

namespace LevelGame::Configs::Weapons {

// The values run from 0 to 9 without a gap, and the range checks, which compare only with the
// number of kinds, depend on that.
enum class WeaponType : int {
    Pistol      = 0,
    ColorGun    = 1,
    FourGun     = 2,
    Sniper      = 3,
    Gungrenad   = 4,
    Futurist    = 5,
    AA_12       = 6,
    MiniGun     = 7,
    HandGrenade = 8,
    HandMiniGun = 9,
};

// The length of this array is the limit used by IsWeaponType and by the catalogue's reader. A new
// kind therefore needs its entry and the larger size here, and a case in WeaponTypeName.
inline constexpr std::array<WeaponType, 10> AllWeaponTypes = {
    WeaponType::Pistol,   WeaponType::ColorGun, WeaponType::FourGun, WeaponType::Sniper,      WeaponType::Gungrenad,
    WeaponType::Futurist, WeaponType::AA_12,    WeaponType::MiniGun, WeaponType::HandGrenade, WeaponType::HandMiniGun};

// Meant for a raw number before it is trusted as a kind: 0 and 9 pass, -1 and 10 do not.
constexpr bool IsWeaponType(int value) { return value >= 0 && value < static_cast<int>(AllWeaponTypes.size()); }

constexpr std::string_view WeaponTypeName(WeaponType type) {
    switch (type) {
        case WeaponType::Pistol: return "Pistol";
        case WeaponType::ColorGun: return "ColorGun";
        case WeaponType::FourGun: return "FourGun";
        case WeaponType::Sniper: return "Sniper";
        case WeaponType::Gungrenad: return "Gungrenad";
        case WeaponType::Futurist: return "Futurist";
        case WeaponType::AA_12: return "AA_12";
        case WeaponType::MiniGun: return "MiniGun";
        case WeaponType::HandGrenade: return "HandGrenade";
        case WeaponType::HandMiniGun: return "HandMiniGun";
    }
    // Reached only by a number cast to WeaponType that matches no enumerator; the name is then
    // empty.
    return {};
}

} // namespace LevelGame::Configs::Weapons
