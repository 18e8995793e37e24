// The futurist gun: each tap fires one bullet from every muzzle, all along the same direction.
#pragma once
#include <vector>

#include "game/levels/Weapons/BaseWeapon.hpp"

namespace LevelGame::Weapons {

class FuturistGun : public BaseWeapon {
public:
    std::vector<engine::Ref<engine::Entity>> shootPoints;

protected:
    void InitBullets(const engine::Vector3& targetPosition) override;
};

} // namespace LevelGame::Weapons
