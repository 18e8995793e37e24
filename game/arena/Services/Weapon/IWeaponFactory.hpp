#pragma once
#include "game/arena/StaticData/Weapon/WeaponTypeId.hpp"
#include "game/arena/Services/IService.hpp"

namespace engine { class Entity; }

namespace Services::Weapon {

// Creates the chosen weapon in the player's hand.
class IWeaponFactory : public IService {
public:
    virtual engine::Entity* CreateWeapon(::StaticData::Weapon::WeaponTypeId weaponId) = 0;
};

} // namespace Services::Weapon
