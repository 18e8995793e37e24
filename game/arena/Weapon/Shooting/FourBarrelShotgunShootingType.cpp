/*
 * Fires one bullet from each shoot point, every one with its own random deviation; an empty list
 * fires nothing.
 */
#include "game/arena/Weapon/Shooting/FourBarrelShotgunShootingType.hpp"

#include "engine/core/Random.hpp"
#include "engine/core/Transform.hpp"
#include "game/arena/Services/BulletFactory/IBulletFactory.hpp"
#include "game/arena/Weapon/Bullet.hpp"

namespace Weapon::Shooting {

void FourBarrelShotgunShootingType::Shoot(Characters::Enemy::ITarget*) {
    for (engine::Transform* point : _shootPoints) {
        const engine::Vector3 position = point->position();
        // With the default radius of 0.1 and a cone height of 1, a pellet strays from its barrel's
        // line by about 6 degrees at most.
        const engine::Vector3 direction =
            (position + point->forward() * ConeHeight + engine::Random::insideUnitSphere() * _radius) - position;
        Bullet& bullet = BulletFactory->CreateBullet(position);
        bullet.SetValues(Damage, BulletPushForce);
        bullet.AddForce(direction, BulletForce);
    }
}

} // namespace Weapon::Shooting
