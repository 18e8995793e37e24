/*
 * Fires from two muzzles in turn; the turn passes even when a muzzle is missing, so the other
 * barrel still fires next.
 */
#include "game/levels/Weapons/HandMiniGun.hpp"

#include "engine/core/Entity.hpp"

namespace LevelGame::Weapons {

void HandMiniGun::InitBullets(const engine::Vector3& /*targetPosition*/) {
    engine::Entity* muzzle = _shootPointToggle ? shootPoint.Get() : secondShotPoint.Get();
    _shootPointToggle      = !_shootPointToggle;
    if (muzzle) ReleaseBullet(*muzzle, _direction * bulletSpeed);
}

} // namespace LevelGame::Weapons
