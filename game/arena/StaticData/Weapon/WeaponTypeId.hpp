#pragma once
#include <string>

namespace StaticData::Weapon {

// The four weapon kinds; the numbers are what the progress record and the configuration store.
enum class WeaponTypeId : int { Pistol = 0, FourBarrelShotgun = 1, Rifle = 2, SelfLoadingShotgun = 3 };

// The kind's name, or its number when the value names no kind.
std::string ToString(WeaponTypeId id);

} // namespace StaticData::Weapon
