#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Quaternion.hpp"

namespace Characters::Enemy { class ITarget; }
namespace Services::NearestEnemyFinder { class INearestTargetFinderService; }

namespace Weapon {

// A turret-style aimer: turns the weapon from where it is held towards the last announced target at a
// bounded angular speed. The holding body only turns to face the target and tilts from its feet, and the
// weapon sits off to the side: kinds that fire along their barrels would shoot past and over the target
// without it. Like the body, it keeps to a target after its death until another is announced.
class WeaponTargetAiming : public engine::Component {
    float                                                      _speed = 360.0f; // degrees per second
    engine::Quaternion                                         _rotationTarget = engine::Quaternion::identity;
    engine::Ref<Characters::Enemy::ITarget>                    _target;
    Services::NearestEnemyFinder::INearestTargetFinderService* _nearestTargetFinder = nullptr;

protected:
    void Update() override;
    void OnDestroy() override;

public:
    void SetSpeed(float degreesPerSecond) { _speed = degreesPerSecond; }

    // Follows the finder's announcements from now on.
    void Construct(Services::NearestEnemyFinder::INearestTargetFinderService* nearestTargetFinderService);

    void SetTarget(Characters::Enemy::ITarget* target);
    void SetDefault();
};

} // namespace Weapon
