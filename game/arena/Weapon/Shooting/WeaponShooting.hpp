/*
 * Holds the state of one weapon's firing: its parts, base and upgraded stats, the current target
 * and the handle of the running sequence. Setup goes through SetParts and then Construct; after
 * that the target events drive the private methods, while StartShooting and StopShooting work the
 * same sequence from outside. Starting and stopping meet in one flag and one handle, so two
 * sequences do not run side by side.
 */
#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/routines/Routine.hpp"

namespace Characters::Enemy { class ITarget; }
namespace Services::BulletFactory { class IBulletFactory; }
namespace Services::Abilities::ShootingSpeedAbility { class IShootingSpeedAbilityService; }
namespace Services::Abilities::ShootingRangeAbility { class IShootingRangeAbilityService; }

namespace Weapon {
class WeaponTargetDetector;
class WeaponAnimator;
} // namespace Weapon

namespace Weapon::Shooting {

class ShootingTypeBase;

// Fires at the target the detector passes on: at once, then every 60 / fire rate seconds of game time,
// until the target dies or moves beyond the range plus a margin. Retargeting keeps the cadence.
class WeaponShooting : public engine::Component {
public:
    // Added to the range for dropping a target but not for detecting it, so one taken right at the
    // edge is not lost on its next small step away.
    static constexpr float RangeOffset = 0.75f;

private:
    engine::Ref<WeaponTargetDetector>                                    _targetDetector;
    engine::Ref<WeaponAnimator>                                          _animator;
    engine::Ref<ShootingTypeBase>                                        _shootingType;
    // The base value, kept apart from the current one so that each ability level is computed from
    // it and upgrades do not build on each other.
    float                                                                _range = 0.0f;
    float                                                                _currentRange = 0.0f;
    float                                                                _fireRate = 0.0f;
    float                                                                _currentFireRate = 0.0f; // kept for the inspector
    bool                                                                 _isNeedToStopShooting = false;
    // One second stands until Construct computes the real interval.
    engine::WaitForSeconds                                               _waitForSeconds{1.0f};
    // Filled while the sequence runs; the sequence itself empties it as it ends.
    engine::RoutineHandle                                                _routine;
    engine::Ref<Characters::Enemy::ITarget>                              _target;
    // Null until Construct, which OnDisable allows for.
    Services::Abilities::ShootingSpeedAbility::IShootingSpeedAbilityService* _shootingSpeedAbilityService = nullptr;
    Services::Abilities::ShootingRangeAbility::IShootingRangeAbilityService* _shootingRangeAbilityService = nullptr;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

public:
    // Editor-set
    void SetParts(WeaponTargetDetector& detector, WeaponAnimator* animator, ShootingTypeBase& shootingType);

    void Construct(float fireRate, float range, float damage, Services::BulletFactory::IBulletFactory* bulletFactory,
                   Services::Abilities::ShootingSpeedAbility::IShootingSpeedAbilityService* shootingSpeedAbilityService,
                   Services::Abilities::ShootingRangeAbility::IShootingRangeAbilityService* shootingRangeAbilityService);

    void StartShooting();
    // Only asks the running sequence to end at its next step.
    void StopShooting() { _isNeedToStopShooting = true; }

    Characters::Enemy::ITarget* Target() const { return _target.Get(); }
    float                       CurrentRange() const { return _currentRange; }
    float                       ShotInterval() const { return _waitForSeconds.Seconds; }
    // Stays true after a stop request until the current wait is over.
    bool                        IsFiring() const { return static_cast<bool>(_routine); }
    ShootingTypeBase*           ShootingType() const { return _shootingType.Get(); }

private:
    void            SetTarget(Characters::Enemy::ITarget* target);
    void            ClearTarget();
    void            OnTargetDisabled(Characters::Enemy::ITarget* target);
    void            UpdateInterval();
    void            UpdateRange();
    void            Shoot();
    engine::Routine ShootingDelay();
};

} // namespace Weapon::Shooting
