/*
 * Runs a weapon's firing from two kinds of input: the detector's event brings a target, and the
 * two ability services change the rate and the range. A new target goes through SetTarget to
 * StartShooting, which starts the timed sequence unless one is already running. Losing the target,
 * by its own disabled event or by distance in Update, sets a stop flag that the sequence reads
 * after its wait. SetParts has to come before Construct, which uses the shooting type at once.
 */
#include "game/arena/Weapon/Shooting/WeaponShooting.hpp"

#include "engine/core/Transform.hpp"
#include "game/arena/Characters/Enemy/ITarget.hpp"
#include "game/arena/Code/Constants.hpp"
#include "game/arena/Services/Abilities/ShootingRangeAbility/ShootingRangeAbilityService.hpp"
#include "game/arena/Services/Abilities/ShootingSpeedAbility/ShootingSpeedAbilityService.hpp"
#include "game/arena/Weapon/Shooting/ShootingTypeBase.hpp"
#include "game/arena/Weapon/WeaponAnimator.hpp"
#include "game/arena/Weapon/WeaponTargetDetector.hpp"

namespace Weapon::Shooting {

using Characters::Enemy::ITarget;

void WeaponShooting::SetParts(WeaponTargetDetector& detector, WeaponAnimator* animator, ShootingTypeBase& shootingType) {
    _targetDetector = detector;
    _animator       = animator;
    _shootingType   = shootingType;
}

void WeaponShooting::Construct(float fireRate, float range, float damage,
                               Services::BulletFactory::IBulletFactory* bulletFactory,
                               Services::Abilities::ShootingSpeedAbility::IShootingSpeedAbilityService* shootingSpeedAbilityService,
                               Services::Abilities::ShootingRangeAbility::IShootingRangeAbilityService* shootingRangeAbilityService) {
    _shootingSpeedAbilityService = shootingSpeedAbilityService;
    _shootingRangeAbilityService = shootingRangeAbilityService;
    _shootingSpeedAbilityService->OnLevelChanged().Subscribe(this, &WeaponShooting::UpdateInterval);
    _shootingRangeAbilityService->OnLevelChanged().Subscribe(this, &WeaponShooting::UpdateRange);
    // The base values are stored before the update calls, since those compute the current interval
    // and range from them.
    _fireRate = fireRate;
    UpdateInterval();
    _range = range;
    UpdateRange();
    _shootingType->Construct(damage, bulletFactory);
}

void WeaponShooting::Start() {
    if (WeaponTargetDetector* detector = _targetDetector.Get())
        detector->OnTargetDetected().Subscribe(this, &WeaponShooting::SetTarget);
}

void WeaponShooting::Update() {
    ITarget* target = _target.Get();
    if (!target) return;
    // With a current range of 5 the target is held up to a distance of 5.75 and dropped beyond it.
    if (engine::Vector3::Distance(transform().position(), target->Position()) - RangeOffset > _currentRange) ClearTarget();
}

void WeaponShooting::OnDisable() {
    _isNeedToStopShooting = true;
    if (ITarget* target = _target.Get()) target->OnDisabled().Unsubscribe(this, &WeaponShooting::OnTargetDisabled);
    if (_shootingSpeedAbilityService)
        _shootingSpeedAbilityService->OnLevelChanged().Unsubscribe(this, &WeaponShooting::UpdateInterval);
    if (_shootingRangeAbilityService)
        _shootingRangeAbilityService->OnLevelChanged().Unsubscribe(this, &WeaponShooting::UpdateRange);
    if (WeaponTargetDetector* detector = _targetDetector.Get())
        detector->OnTargetDetected().Unsubscribe(this, &WeaponShooting::SetTarget);
}

void WeaponShooting::SetTarget(ITarget* target) {
    // The old target is let go first: otherwise its later disabling would clear the new one. When
    // the same target comes again, this also keeps the subscription single.
    if (ITarget* held = _target.Get()) held->OnDisabled().Unsubscribe(this, &WeaponShooting::OnTargetDisabled);
    _target = target;
    target->OnDisabled().Subscribe(this, &WeaponShooting::OnTargetDisabled);
    StartShooting();
}

void WeaponShooting::OnTargetDisabled(ITarget*) { ClearTarget(); }

void WeaponShooting::ClearTarget() {
    ITarget* held = _target.Get();
    if (!held) return;
    held->OnDisabled().Unsubscribe(this, &WeaponShooting::OnTargetDisabled);
    _target               = nullptr;
    _isNeedToStopShooting = true;
}

void WeaponShooting::StartShooting() {
    _isNeedToStopShooting = false;
    if (!_routine) _routine = StartRoutine(ShootingDelay());
}

// The upgraded rate counts shots per minute, so 120 gives a wait of 0.5 seconds.
void WeaponShooting::UpdateInterval() {
    _waitForSeconds = engine::WaitForSeconds{Code::Constants::SecondsInMinute /
                                             _shootingSpeedAbilityService->GetUpgradedFireRate(_fireRate)};
}

void WeaponShooting::UpdateRange() { _currentRange = _shootingRangeAbilityService->GetUpgradedRange(_range); }

void WeaponShooting::Shoot() {
    if (WeaponAnimator* animator = _animator.Get()) animator->Shoot();
    // The target is read at the moment of the shot, so a switch made during the wait is taken up
    // here.
    _shootingType->Shoot(_target.Get());
}

engine::Routine WeaponShooting::ShootingDelay() {
    while (true) {
        Shoot();
        co_await _waitForSeconds;
        // Read after the wait, so a stop followed by a new start within one wait leaves the
        // sequence running and no shot comes early.
        if (_isNeedToStopShooting) break;
    }
    // An empty handle is what lets StartShooting begin a new sequence.
    _routine = {};
}

} // namespace Weapon::Shooting
