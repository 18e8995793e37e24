#pragma once
#include "game/arena/Weapon/Shooting/ShootingTypeBase.hpp"

namespace engine { class Transform; }

namespace Weapon::Shooting {

// One bullet from the muzzle towards a body point of the target.
class DefaultShootingType final : public ShootingTypeBase {
public:
    static constexpr float BulletForce = 750.0f;

private:
    engine::Transform* _shootPoint = nullptr;

public:
    void SetShootPoint(engine::Transform* shootPoint) { _shootPoint = shootPoint; }

    void Shoot(Characters::Enemy::ITarget* target) override;
};

} // namespace Weapon::Shooting
