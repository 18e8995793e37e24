/*
 * Gives the bullet of each live muzzle the same force, so the shots run parallel instead of
 * converging.
 */
#include "game/levels/Weapons/FuturistGun.hpp"

#include "engine/core/Entity.hpp"

namespace LevelGame::Weapons {

void FuturistGun::InitBullets(const engine::Vector3& /*targetPosition*/) {
    for (const auto& point : shootPoints)
        if (engine::Entity* muzzle = point.Get()) ReleaseBullet(*muzzle, _direction * bulletSpeed);
}

} // namespace LevelGame::Weapons
