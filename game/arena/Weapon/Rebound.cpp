/*
 * Sends a shot on to another enemy after a hit: while enabled, it listens to its bullet's hit
 * event, finds the nearest active target and launches a follow-up bullet with one rebound fewer.
 * SetBullet has to come before enabling, and Construct before SetValues, which reads the ability
 * level.
 */
#include "game/arena/Weapon/Rebound.hpp"

#include "engine/core/World.hpp"
#include "game/arena/Characters/Enemy/ITarget.hpp"
#include "game/arena/Services/Abilities/ReboundService/ReboundService.hpp"
#include "game/arena/Services/BulletFactory/IBulletFactory.hpp"
#include "game/arena/Weapon/Bullet.hpp"

namespace Weapon {

using Characters::Enemy::ITarget;

void Rebound::SetBullet(Bullet& bullet) { _bullet = bullet; }

void Rebound::OnEnable() {
    if (Bullet* bullet = _bullet.Get()) bullet->OnHit().Subscribe(this, &Rebound::OnHit);
}

void Rebound::OnDisable() {
    if (Bullet* bullet = _bullet.Get()) bullet->OnHit().Unsubscribe(this, &Rebound::OnHit);
}

void Rebound::Construct(Services::BulletFactory::IBulletFactory* bulletFactory,
                        Services::Abilities::ReboundService::IReboundService* reboundService) {
    _bulletFactory  = bulletFactory;
    _reboundService = reboundService;
}

// Only the fired bullet's count equals the ability level, so only its damage is halved: every rebound
// bullet, at any depth, deals half of the fired one's.
void Rebound::SetValues(float damage, float pushForce, int countOfRebounds) {
    // At level 2 a fired bullet of 10 damage stores 5 for its follow-up; that one arrives with a
    // count of 1, so its 5 stays 5.
    _damage          = countOfRebounds == _reboundService->CurrentLevel() ? damage * DamageFactor : damage;
    _pushForce       = pushForce;
    _countOfRebounds = countOfRebounds;
}

void Rebound::OnHit(ITarget* hitEnemy) {
    if (_countOfRebounds <= 0) return;
    ITarget* nearest = FindNearest(hitEnemy);
    if (!nearest) return;
    const engine::Vector3 position  = transform().position();
    const engine::Vector3 direction = nearest->Position() - position;
    // An enemy 8 units away gets a follow-up that starts 2.4 units along the way.
    Bullet& followUp = _bulletFactory->CreateBullet(position + direction * SpawnOffset);
    // Enabled first so that Bullet::SetValues returns early and does not add piercing to the
    // follow-up.
    followUp.GetRebound()->SetEnabled(true);
    followUp.SetValues(_damage, _pushForce);
    followUp.GetRebound()->SetValues(_damage, _pushForce, _countOfRebounds - 1);
    followUp.AddForce(direction, BulletForce);
}

ITarget* Rebound::FindNearest(ITarget* hitEnemy) const {
    const engine::Vector3 position = transform().position();
    ITarget*              nearest  = nullptr;
    float                 best     = 0.0f;
    for (ITarget* candidate : engine::World::Current().FindObjectsOfType<ITarget>()) {
        // Leaves out the enemy just struck, which would otherwise tend to be the nearest. A null
        // hitEnemy rules nobody out.
        if (candidate == hitEnemy || !candidate->IsActive()) continue;
        const float distance = engine::Vector3::Distance(position, candidate->Position());
        // The first candidate passes whatever best holds, and on a tie the earlier one stays.
        if (nearest && distance >= best) continue;
        nearest = candidate;
        best    = distance;
    }
    // Checking the radius once at the end is enough: if the nearest is out of reach, so are the
    // others. A target exactly at the radius still counts.
    return nearest && best <= _radius ? nearest : nullptr;
}

} // namespace Weapon
