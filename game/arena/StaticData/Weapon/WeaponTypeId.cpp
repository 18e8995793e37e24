/*
 * Spells a weapon kind as its enumerator; a number outside the enum, such as 9, matches no case
 * and comes back as "9".
 */
#include "game/arena/StaticData/Weapon/WeaponTypeId.hpp"

namespace StaticData::Weapon {

std::string ToString(WeaponTypeId id) {
    switch (id) {
    case WeaponTypeId::Pistol: return "Pistol";
    case WeaponTypeId::FourBarrelShotgun: return "FourBarrelShotgun";
    case WeaponTypeId::Rifle: return "Rifle";
    case WeaponTypeId::SelfLoadingShotgun: return "SelfLoadingShotgun";
    }
    return std::to_string(static_cast<int>(id));
}

} // namespace StaticData::Weapon
