// The hand grenade: while the finger is held, one contact grenade whenever the reload allows.
#pragma once
#include <string>

#include "game/levels/Weapons/HoldFireWeapon.hpp"

namespace LevelGame::Weapons {

class HandGrenade : public HoldFireWeapon {
public:
    std::string bulletCapsule; // prefab path of the grenade

protected:
    void InitBullets(const engine::Vector3& targetPosition) override;
};

} // namespace LevelGame::Weapons
