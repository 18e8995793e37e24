#pragma once
#include "engine/core/Component.hpp"

namespace Characters::Enemy { class ITarget; }
namespace Services::BulletFactory { class IBulletFactory; }

namespace Weapon::Shooting {

// Turns one shot into one or more bullets.
class ShootingTypeBase : public engine::Component {
public:
    // Push given to every fired bullet.
    static constexpr float BulletPushForce = 50.0f;

    float                                     Damage = 0.0f; // of each bullet: the upgraded stats damage
    Services::BulletFactory::IBulletFactory*  BulletFactory = nullptr;

    void Construct(float damage, Services::BulletFactory::IBulletFactory* bulletFactory) {
        Damage        = damage;
        BulletFactory = bulletFactory;
    }

    virtual void Shoot(Characters::Enemy::ITarget* target) = 0;
};

} // namespace Weapon::Shooting
