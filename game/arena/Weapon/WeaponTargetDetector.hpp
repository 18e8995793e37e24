#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"

namespace engine { class Transform; }
namespace Characters::Enemy { class ITarget; }
namespace Services::NearestEnemyFinder { class INearestTargetFinderService; }
namespace Services::Abilities::ShootingRangeAbility { class IShootingRangeAbilityService; }

namespace Weapon {

// Passes each announced target on to the weapon's shooting once, at the first frame it is within range.
class WeaponTargetDetector : public engine::Component {
public:
    // The range sphere drawn around the detection point in the scene view.
    static constexpr engine::Color GizmoColor = engine::Color(0.0f, 1.0f, 0.0f, 0.22f);

private:
    engine::Transform*                                                   _weaponTransform = nullptr;
    engine::Event<Characters::Enemy::ITarget*>                           _onTargetDetected;
    Services::NearestEnemyFinder::INearestTargetFinderService*           _nearestTargetFinder = nullptr;
    Services::Abilities::ShootingRangeAbility::IShootingRangeAbilityService* _shootingRangeAbilityService = nullptr;
    engine::Ref<Characters::Enemy::ITarget>                              _target;
    bool                                                                 _isTargetLocked = false;
    float                                                                _range = 0.0f;
    float                                                                _currentRange = 0.0f;

protected:
    void Update() override;
    void OnDestroy() override;

public:
    // Editor-set: the point distances are measured from (the weapon itself when not set).
    void SetWeaponTransform(engine::Transform* weaponTransform) { _weaponTransform = weaponTransform; }

    engine::Event<Characters::Enemy::ITarget*>& OnTargetDetected() { return _onTargetDetected; }

    void Construct(float range, Services::NearestEnemyFinder::INearestTargetFinderService* nearestTargetFinderService,
                   Services::Abilities::ShootingRangeAbility::IShootingRangeAbilityService* shootingRangeAbilityService);

    float CurrentRange() const { return _currentRange; }
    bool  IsTargetLocked() const { return _isTargetLocked; }

private:
    void OnTargetFound(Characters::Enemy::ITarget* target);
    void UpdateRange();
    const engine::Transform& DetectionPoint() const;
};

} // namespace Weapon
