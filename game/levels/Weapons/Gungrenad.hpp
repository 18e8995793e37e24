// The grenade gun: one sticky grenade per tap.
#pragma once
#include <string>

#include "game/levels/Weapons/BaseWeapon.hpp"

namespace LevelGame::Weapons {

class Gungrenad : public BaseWeapon {
public:
    std::string bulletCapsule; // prefab path of the grenade

protected:
    void InitBullets(const engine::Vector3& targetPosition) override;
};

} // namespace LevelGame::Weapons
