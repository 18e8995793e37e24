/*
 * Holds back an announced target until it comes within range, then raises the detected event for
 * it. The finder's event stores the target and opens the lock; Update measures the distance each
 * frame and closes the lock after raising. Range ability changes arrive through UpdateRange, which
 * needs Construct to have set the service and the base range.
 */
#include "game/arena/Weapon/WeaponTargetDetector.hpp"

#include "engine/core/Transform.hpp"
#include "game/arena/Characters/Enemy/ITarget.hpp"
#include "game/arena/Services/Abilities/ShootingRangeAbility/ShootingRangeAbilityService.hpp"
#include "game/arena/Services/NearestEnemyFinder/INearestTargetFinderService.hpp"

namespace Weapon {

void WeaponTargetDetector::Construct(
    float range, Services::NearestEnemyFinder::INearestTargetFinderService* nearestTargetFinderService,
    Services::Abilities::ShootingRangeAbility::IShootingRangeAbilityService* shootingRangeAbilityService) {
    _nearestTargetFinder          = nearestTargetFinderService;
    _shootingRangeAbilityService = shootingRangeAbilityService;
    _nearestTargetFinder->OnTargetFound().Subscribe(this, &WeaponTargetDetector::OnTargetFound);
    _shootingRangeAbilityService->OnLevelChanged().Subscribe(this, &WeaponTargetDetector::UpdateRange);
    _range = range;
    UpdateRange();
}

void WeaponTargetDetector::OnDestroy() {
    // Null when the component is destroyed before Construct ran.
    if (_nearestTargetFinder) _nearestTargetFinder->OnTargetFound().Unsubscribe(this, &WeaponTargetDetector::OnTargetFound);
    if (_shootingRangeAbilityService)
        _shootingRangeAbilityService->OnLevelChanged().Unsubscribe(this, &WeaponTargetDetector::UpdateRange);
}

void WeaponTargetDetector::UpdateRange() { _currentRange = _shootingRangeAbilityService->GetUpgradedRange(_range); }

void WeaponTargetDetector::OnTargetFound(Characters::Enemy::ITarget* target) {
    _target         = target;
    // Opened for each announcement, even of the same target, so a target announced again is passed
    // on again.
    _isTargetLocked = false;
}

void WeaponTargetDetector::Update() {
    Characters::Enemy::ITarget* target = _target.Get();
    if (!target || _isTargetLocked) return;
    // A target exactly at the range counts as inside.
    if (engine::Vector3::Distance(DetectionPoint().position(), target->Position()) > _currentRange) return;
    _onTargetDetected.Raise(target);
    _isTargetLocked = true;
}

const engine::Transform& WeaponTargetDetector::DetectionPoint() const {
    return _weaponTransform ? *_weaponTransform : transform();
}

} // namespace Weapon
