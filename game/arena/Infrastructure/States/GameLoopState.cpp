/*
 * Starts and ends a run by calling the run-scoped services in a fixed order. Enter prepares the
 * screen, the markers, the target search and the weapon before it spawns the first group, and Exit
 * clears what the run has built up. The state keeps no run data of its own, so a repeated run
 * depends on these Clear calls.
 */
#include "game/arena/Infrastructure/States/GameLoopState.hpp"

#include <string_view>

#include "game/arena/Services/Abilities/InFlightService/InFlightService.hpp"
#include "game/arena/Services/Abilities/PlayerMovementSpeedAbility/MovementSpeedAbilityService.hpp"
#include "game/arena/Services/Abilities/ReboundService/ReboundService.hpp"
#include "game/arena/Services/Abilities/ShootingRangeAbility/ShootingRangeAbilityService.hpp"
#include "game/arena/Services/Abilities/ShootingSpeedAbility/ShootingSpeedAbilityService.hpp"
#include "game/arena/Services/DeadTargetCounter/IDeadTargetCounterService.hpp"
#include "game/arena/Services/Experience/IExperienceService.hpp"
#include "game/arena/Services/GroupSpawner/IGroupSpawnerService.hpp"
#include "game/arena/Services/NearestEnemyFinder/INearestTargetFinderService.hpp"
#include "game/arena/Services/RequiredService.hpp"
#include "game/arena/Services/TargetsObserver/ITargetsObserver.hpp"
#include "game/arena/Services/WarningMarkerService/IWarningMarkerService.hpp"
#include "game/arena/Services/Weapon/IWeaponFactory.hpp"
#include "game/arena/Services/WeaponStatsSwitcher/IWeaponStatsSwitcherService.hpp"
#include "game/arena/Services/Windows/IWindowService.hpp"

namespace Infrastructure::States {

using ::Services::Required;

namespace {
constexpr std::string_view User = "The run (GameLoopState)";
} // namespace

void GameLoopState::Enter() {
    const Services& s = _services;
    // Drops the previous run's kills, which Exit leaves in place, so that they are not paid twice.
    Required(s.DeadTargetCounterService, User).Clear();
    Required(s.WindowService, User).OpenWindow(::Services::Windows::WindowId::Game, true);
    Required(s.WarningMarkerService, User).Start();
    Required(s.NearestTargetFinderService, User).StartSearch();
    // Read once at the start, so a weapon chosen before the run is the one created.
    const auto weapon = Required(s.WeaponStatsSwitcherService, User).CurrentWeaponTypeId();
    Required(s.WeaponFactory, User).CreateWeapon(weapon);
    // Comes last, so the weapon and the search are ready before targets appear.
    Required(s.GroupSpawnerService, User).SpawnNextGroup();
}

void GameLoopState::Exit() {
    const Services& s = _services;
    // The spawner goes first, ahead of the markers, finder and observer that are built on it.
    Required(s.GroupSpawnerService, User).Clear();
    Required(s.WarningMarkerService, User).Clear();
    Required(s.NearestTargetFinderService, User).Clear();
    Required(s.TargetsObserver, User).Clear();
    Required(s.ExperienceService, User).Clear();
    Required(s.ReboundService, User).Clear();
    Required(s.InFlightService, User).Clear();
    Required(s.ShootingSpeedAbilityService, User).Clear();
    Required(s.ShootingRangeAbilityService, User).Clear();
    Required(s.MovementSpeedAbilityService, User).Clear();
}

} // namespace Infrastructure::States
