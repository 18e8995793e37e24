/*
 * Spreads one shot over several frames: InitBullets starts the routine, and ReleaseScattered reads
 * the current aim for each bullet, so a running burst follows a newer aim.
 */
#include "game/levels/Weapons/AA12Gun.hpp"

#include "engine/core/Entity.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"

namespace LevelGame::Weapons {

void AA12Gun::InitBullets(const engine::Vector3& /*targetPosition*/) { _miniReloadCor = StartRoutine(Burst()); }

engine::Routine AA12Gun::Burst() {
    // No bullets to fire would otherwise spin for ever in one frame.
    if (bulletsNumber <= 0) co_return;
    int   count = 0;
    float timer = miniReloadTime;
    while (true) {
        // A positive miniReloadTime also delays the first bullet; at 0 the loop releases the whole
        // burst before its first wait.
        while (timer <= 0.0f) {
            ReleaseScattered();
            if (++count >= bulletsNumber) co_return;
            timer = miniReloadTime;
        }
        timer -= engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
}

void AA12Gun::ReleaseScattered() {
    engine::Entity* muzzle = shootPoint.Get();
    if (!muzzle) return;
    const engine::Vector2 r = engine::Random::insideUnitCircle();
    // The direction is not normalised, so the same scatter gives a narrower angle at a longer aim.
    const engine::Vector3 spread(_direction.x + r.x * scatter, _direction.y + r.y * scatter, _direction.z);
    ReleaseBullet(*muzzle, spread * bulletSpeed);
}

} // namespace LevelGame::Weapons
