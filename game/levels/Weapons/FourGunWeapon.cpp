/*
 * Works out the aim point anew and fires each barrel from its own position towards its own arm of
 * the cross.
 */
#include "game/levels/Weapons/FourGunWeapon.hpp"

#include <array>

#include "engine/core/Entity.hpp"
#include "engine/core/Log.hpp"

namespace LevelGame::Weapons {

void FourGunWeapon::InitBullets(const engine::Vector3& targetPosition) {
    // targetPosition is a screen point with a depth, not a world position.
    const engine::Vector3 aim = AimPoint(targetPosition);
    const std::array<engine::Vector3, 4> offsets = {engine::Vector3(0, offset, 0), engine::Vector3(offset, 0, 0),
                                                    engine::Vector3(-offset, 0, 0), engine::Vector3(0, -offset, 0)};
    if (shootPoints.size() < offsets.size())
        engine::Log::Warning("FourGunWeapon: " + std::to_string(shootPoints.size()) + " muzzles of four");
    // Muzzles and arms are paired by index, so a missing muzzle leaves its arm empty.
    for (std::size_t i = 0; i < offsets.size() && i < shootPoints.size(); ++i) {
        engine::Entity* muzzle = shootPoints[i].Get();
        if (!muzzle) continue;
        ReleaseBullet(*muzzle, ((aim - muzzle->transform().position()) + offsets[i]) * bulletSpeed);
    }
}

} // namespace LevelGame::Weapons
