/*
 * Fires one bullet from the shoot point at the target's body-part position, using the damage and
 * the factory that the base's Construct has to supply beforehand. A missing shoot point throws,
 * even without a target, while a null target just fires nothing.
 */
#include "game/arena/Weapon/Shooting/DefaultShootingType.hpp"

#include <stdexcept>

#include "engine/core/Entity.hpp"
#include "game/arena/Characters/Enemy/ITarget.hpp"
#include "game/arena/Services/BulletFactory/IBulletFactory.hpp"
#include "game/arena/Weapon/Bullet.hpp"

namespace Weapon::Shooting {

void DefaultShootingType::Shoot(Characters::Enemy::ITarget* target) {
    if (!_shootPoint) throw std::logic_error("The weapon \"" + entity().name() + "\" has no shoot point");
    if (!target) return;
    const engine::Vector3 spawn = _shootPoint->position();
    const engine::Vector3 aim   = target->BodyPartPosition();
    Bullet& bullet = BulletFactory->CreateBullet(spawn);
    bullet.SetValues(Damage, BulletPushForce);
    bullet.AddForce(aim - spawn, BulletForce);
}

} // namespace Weapon::Shooting
