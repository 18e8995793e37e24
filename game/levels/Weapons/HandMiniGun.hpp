// The two-barrelled hand minigun: continuous fire, the barrels taking turns, the second one first.
#pragma once
#include "game/levels/Weapons/HoldFireWeapon.hpp"

namespace LevelGame::Weapons {

class HandMiniGun : public HoldFireWeapon {
public:
    engine::Ref<engine::Entity> secondShotPoint;

private:
    bool _shootPointToggle = false; // false: the second muzzle fires next

protected:
    void InitBullets(const engine::Vector3& targetPosition) override;
};

} // namespace LevelGame::Weapons
