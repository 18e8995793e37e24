#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace Characters::Enemy { class ITarget; }
namespace Services::BulletFactory { class IBulletFactory; }
namespace Services::Abilities::InFlightService { class IInFlightService; }

namespace Weapon {

class Bullet;

// The piercing ability on a bullet: on a hit it sends a full-damage bullet on along the line of fire,
// while pass-throughs are left.
class InFlight : public engine::Component {
public:
    static constexpr float BulletForce = 700.0f;
    static constexpr float SpawnOffset = 0.3f; // of the stored, unnormalised direction

private:
    engine::Ref<Bullet>                                    _bullet;
    float                                                  _damage = 0.0f;
    float                                                  _pushForce = 0.0f;
    int                                                    _countOfFlights = 0;
    Services::Abilities::InFlightService::IInFlightService* _inFlightService = nullptr;
    Services::BulletFactory::IBulletFactory*                _bulletFactory = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    void SetBullet(Bullet& bullet);

    void Construct(Services::BulletFactory::IBulletFactory* bulletFactory,
                   Services::Abilities::InFlightService::IInFlightService* inFlightService);
    void SetValues(float damage, float pushForce, int countOfFlights);

    float Damage() const { return _damage; }
    int   CountOfFlights() const { return _countOfFlights; }

private:
    void OnHit(Characters::Enemy::ITarget* hitEnemy);
};

} // namespace Weapon
