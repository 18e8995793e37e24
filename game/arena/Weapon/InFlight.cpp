/*
 * Keeps a shot going after a hit: while enabled, it listens to its bullet's hit event and answers
 * with a new bullet in the same direction. SetBullet has to come before the component is enabled,
 * or there is nothing to subscribe to.
 */
#include "game/arena/Weapon/InFlight.hpp"

#include "engine/core/Transform.hpp"
#include "game/arena/Services/Abilities/InFlightService/InFlightService.hpp"
#include "game/arena/Services/BulletFactory/IBulletFactory.hpp"
#include "game/arena/Weapon/Bullet.hpp"

namespace Weapon {

void InFlight::SetBullet(Bullet& bullet) { _bullet = bullet; }

void InFlight::OnEnable() {
    if (Bullet* bullet = _bullet.Get()) bullet->OnHit().Subscribe(this, &InFlight::OnHit);
}

void InFlight::OnDisable() {
    if (Bullet* bullet = _bullet.Get()) bullet->OnHit().Unsubscribe(this, &InFlight::OnHit);
}

void InFlight::Construct(Services::BulletFactory::IBulletFactory* bulletFactory,
                         Services::Abilities::InFlightService::IInFlightService* inFlightService) {
    _bulletFactory   = bulletFactory;
    _inFlightService = inFlightService;
}

void InFlight::SetValues(float damage, float pushForce, int countOfFlights) {
    _damage         = damage;
    _pushForce      = pushForce;
    _countOfFlights = countOfFlights;
}

void InFlight::OnHit(Characters::Enemy::ITarget*) {
    if (_countOfFlights <= 0) return;
    const engine::Vector3 direction = _bullet->ForceDirection();
    // The offset grows with the stored direction: one 10 units long starts the follow-up 3 units
    // ahead.
    Bullet& followUp = _bulletFactory->CreateBullet(transform().position() + direction * SpawnOffset);
    // Has to precede Bullet::SetValues, which leaves the abilities alone once a part is enabled;
    // otherwise it could switch on rebounds for the follow-up too.
    followUp.GetInFlight()->SetEnabled(true);
    followUp.SetValues(_damage, _pushForce);
    followUp.GetInFlight()->SetValues(_damage, _pushForce, _countOfFlights - 1);
    followUp.AddForce(direction, BulletForce);
}

} // namespace Weapon
