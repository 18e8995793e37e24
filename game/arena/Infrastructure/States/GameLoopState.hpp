/*
 * Declares the state for one run together with the bundle of services it works on.
 * GameStateMachine fills the bundle field by field and passes it to the constructor, which copies
 * it. Forward declarations are enough here because the bundle holds pointers, and the source file
 * includes the full interfaces.
 */
#pragma once
#include "game/arena/Infrastructure/States/IState.hpp"

namespace Services {
namespace Windows { class IWindowService; }
namespace GroupSpawner { class IGroupSpawnerService; }
namespace NearestEnemyFinder { class INearestTargetFinderService; }
namespace Weapon { class IWeaponFactory; }
namespace WeaponStatsSwitcher { class IWeaponStatsSwitcherService; }
namespace WarningMarkerService { class IWarningMarkerService; }
namespace TargetsObserver { class ITargetsObserver; }
namespace DeadTargetCounter { class IDeadTargetCounterService; }
namespace Experience { class IExperienceService; }
namespace Abilities::InFlightService { class IInFlightService; }
namespace Abilities::ReboundService { class IReboundService; }
namespace Abilities::ShootingSpeedAbility { class IShootingSpeedAbilityService; }
namespace Abilities::ShootingRangeAbility { class IShootingRangeAbilityService; }
namespace Abilities::PlayerMovementSpeedAbility { class IMovementSpeedAbilityService; }
} // namespace Services

namespace Infrastructure::States {

// One run: Enter sets it up, Exit clears every run-scoped service. The kill counter is cleared only
// when the next run starts, because the fail state still pays for this run's kills.
class GameLoopState final : public IState {
public:
    // Named fields keep fourteen pointers from being mixed up in a long argument list. Enter uses
    // seven of them and Exit ten, with the spawner, finder and marker services in both: 7 + 10 - 3
    // = 14. Inside this class the struct's name hides the namespace Services, hence the leading ::
    // on the field types. A field left unset stays null until Required receives it.
    struct Services {
        ::Services::Windows::IWindowService*                                     WindowService              = nullptr;
        ::Services::GroupSpawner::IGroupSpawnerService*                          GroupSpawnerService        = nullptr;
        ::Services::NearestEnemyFinder::INearestTargetFinderService*             NearestTargetFinderService = nullptr;
        ::Services::Weapon::IWeaponFactory*                                      WeaponFactory              = nullptr;
        ::Services::WeaponStatsSwitcher::IWeaponStatsSwitcherService*            WeaponStatsSwitcherService = nullptr;
        ::Services::WarningMarkerService::IWarningMarkerService*                 WarningMarkerService       = nullptr;
        ::Services::TargetsObserver::ITargetsObserver*                           TargetsObserver            = nullptr;
        ::Services::DeadTargetCounter::IDeadTargetCounterService*                DeadTargetCounterService   = nullptr;
        ::Services::Experience::IExperienceService*                              ExperienceService          = nullptr;
        ::Services::Abilities::InFlightService::IInFlightService*                InFlightService            = nullptr;
        ::Services::Abilities::ReboundService::IReboundService*                  ReboundService             = nullptr;
        ::Services::Abilities::ShootingSpeedAbility::IShootingSpeedAbilityService* ShootingSpeedAbilityService = nullptr;
        ::Services::Abilities::ShootingRangeAbility::IShootingRangeAbilityService* ShootingRangeAbilityService = nullptr;
        ::Services::Abilities::PlayerMovementSpeedAbility::IMovementSpeedAbilityService* MovementSpeedAbilityService = nullptr;
    };

private:
    // Copies of the pointers, not of the services. The state owns none of them, so they must
    // outlive it.
    Services _services;

public:
    // The bundle must be complete before this call, since later changes to the caller's copy do
    // not reach the state.
    explicit GameLoopState(const Services& services) : _services(services) {}

    void Enter() override;
    void Exit() override;
};

} // namespace Infrastructure::States
