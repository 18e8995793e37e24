#pragma once
#include <vector>

#include "game/arena/Weapon/Shooting/ShootingTypeBase.hpp"

namespace engine { class Transform; }

namespace Weapon::Shooting {

// One pellet per barrel, each along its barrel with its own random spread; the target is not used.
class FourBarrelShotgunShootingType final : public ShootingTypeBase {
public:
    static constexpr float ConeHeight  = 1.0f; // distance along a barrel of the spread's centre
    static constexpr float BulletForce = 700.0f;

private:
    float                           _radius = 0.1f; // of the spread sphere
    std::vector<engine::Transform*> _shootPoints;   // one per barrel

public:
    void SetRadius(float radius) { _radius = radius; }
    void SetShootPoints(std::vector<engine::Transform*> shootPoints) { _shootPoints = std::move(shootPoints); }
    const std::vector<engine::Transform*>& ShootPoints() const { return _shootPoints; }

    void Shoot(Characters::Enemy::ITarget* target) override;
};

} // namespace Weapon::Shooting
