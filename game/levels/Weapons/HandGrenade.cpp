/*
 * Launches a grenade turned like the muzzle, pushed along the aim by a force scaled with
 * bulletSpeed; without a muzzle nothing is launched.
 */
#include "game/levels/Weapons/HandGrenade.hpp"

#include "engine/core/Entity.hpp"
#include "game/levels/Weapons/GrenadeLauncher.hpp"

namespace LevelGame::Weapons {

void HandGrenade::InitBullets(const engine::Vector3& /*targetPosition*/) {
    if (engine::Entity* muzzle = shootPoint.Get()) LaunchGrenade(bulletCapsule, *muzzle, true, _direction * bulletSpeed);
}

} // namespace LevelGame::Weapons
