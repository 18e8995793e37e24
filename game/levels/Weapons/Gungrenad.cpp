/*
 * Launches a grenade that keeps its prefab's rotation, pushed along the aim by a force scaled with
 * bulletSpeed; without a muzzle nothing is launched.
 */
#include "game/levels/Weapons/Gungrenad.hpp"

#include "engine/core/Entity.hpp"
#include "game/levels/Weapons/GrenadeLauncher.hpp"

namespace LevelGame::Weapons {

void Gungrenad::InitBullets(const engine::Vector3& /*targetPosition*/) {
    if (engine::Entity* muzzle = shootPoint.Get()) LaunchGrenade(bulletCapsule, *muzzle, false, _direction * bulletSpeed);
}

} // namespace LevelGame::Weapons
