#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace Characters::Enemy { class ITarget; }
namespace Services::BulletFactory { class IBulletFactory; }
namespace Services::Abilities::ReboundService { class IReboundService; }

namespace Weapon {

class Bullet;

// The rebound ability on a bullet: on a hit it sends a half-damage bullet on to the nearest other living
// enemy within its radius, while rebounds are left.
class Rebound : public engine::Component {
public:
    static constexpr float DamageFactor = 0.5f;
    static constexpr float BulletForce  = 750.0f;
    // Part of the way to the next enemy at which the follow-up starts.
    static constexpr float SpawnOffset  = 0.3f;

private:
    engine::Ref<Bullet>                                  _bullet;
    float                                                _radius = 10.0f;
    float                                                _damage = 0.0f;
    float                                                _pushForce = 0.0f;
    int                                                  _countOfRebounds = 0;
    Services::Abilities::ReboundService::IReboundService* _reboundService = nullptr;
    Services::BulletFactory::IBulletFactory*              _bulletFactory = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    // Editor-set
    void SetBullet(Bullet& bullet);
    void SetRadius(float radius) { _radius = radius; }

    void Construct(Services::BulletFactory::IBulletFactory* bulletFactory,
                   Services::Abilities::ReboundService::IReboundService* reboundService);
    void SetValues(float damage, float pushForce, int countOfRebounds);

    float Damage() const { return _damage; }
    int   CountOfRebounds() const { return _countOfRebounds; }

private:
    void                         OnHit(Characters::Enemy::ITarget* hitEnemy);
    Characters::Enemy::ITarget*  FindNearest(Characters::Enemy::ITarget* hitEnemy) const;
};

} // namespace Weapon
