// Four barrels: each tap fires four bullets that make a cross of half-width `offset` around the aim point.
#pragma once
#include <vector>

#include "game/levels/Weapons/BaseWeapon.hpp"

namespace LevelGame::Weapons {

class FourGunWeapon : public BaseWeapon {
public:
    std::vector<engine::Ref<engine::Entity>> shootPoints; // the first four are used
    float                                    offset = 0.5f;

protected:
    void InitBullets(const engine::Vector3& targetPosition) override;
};

} // namespace LevelGame::Weapons
