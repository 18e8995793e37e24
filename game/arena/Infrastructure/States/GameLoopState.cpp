#include "game/arena/Infrastructure/States/GameLoopState.hpp"

#include "game/arena/Services/Abilities/InFlightService/InFlightService.hpp"
#include "game/arena/Services/Abilities/PlayerMovementSpeedAbility/MovementSpeedAbilityService.hpp"
#include "game/arena/Services/Abilities/ReboundService/ReboundService.hpp"
#include "game/arena/Services/Abilities/ShootingRangeAbility/ShootingRangeAbilityService.hpp"
#include "game/arena/Services/Abilities/ShootingSpeedAbility/ShootingSpeedAbilityService.hpp"
#include "game/arena/Services/DeadTargetCounter/IDeadTargetCounterService.hpp"
#include "game/arena/Services/Experience/IExperienceService.hpp"
#include "game/arena/Services/GroupSpawner/IGroupSpawnerService.hpp"
#include "game/arena/Services/NearestEnemyFinder/INearestTargetFinderService.hpp"
#include "game/arena/Services/TargetsObserver/ITargetsObserver.hpp"
#include "game/arena/Services/WarningMarkerService/IWarningMarkerService.hpp"
#include "game/arena/Services/Weapon/IWeaponFactory.hpp"
#include "game/arena/Services/WeaponStatsSwitcher/IWeaponStatsSwitcherService.hpp"
#include "game/arena/Services/Windows/IWindowService.hpp"

namespace Infrastructure::States {

namespace {
template <class TService, class Call>
void IfPresent(TService* service, Call call) {
    if (service) call(*service);
}
} // namespace

// Services the game does not have yet are skipped: without enemies and weapons a run is empty.
void GameLoopState::Enter() {
    const Services& s = _services;
    IfPresent(s.DeadTargetCounterService, [](auto& counter) { counter.Clear(); });
    s.WindowService->OpenWindow(::Services::Windows::WindowId::Game, true);
    IfPresent(s.WarningMarkerService, [](auto& markers) { markers.Start(); });
    IfPresent(s.NearestTargetFinderService, [](auto& finder) { finder.StartSearch(); });
    if (s.WeaponFactory) {
        const auto weapon = s.WeaponStatsSwitcherService ? s.WeaponStatsSwitcherService->CurrentWeaponTypeId()
                                                         : ::StaticData::Weapon::WeaponTypeId::Pistol;
        s.WeaponFactory->CreateWeapon(weapon);
    }
    IfPresent(s.GroupSpawnerService, [](auto& spawner) { spawner.SpawnNextGroup(); });
}

void GameLoopState::Exit() {
    const Services& s = _services;
    IfPresent(s.GroupSpawnerService, [](auto& service) { service.Clear(); });
    IfPresent(s.WarningMarkerService, [](auto& service) { service.Clear(); });
    IfPresent(s.NearestTargetFinderService, [](auto& service) { service.Clear(); });
    IfPresent(s.TargetsObserver, [](auto& service) { service.Clear(); });
    IfPresent(s.ExperienceService, [](auto& service) { service.Clear(); });
    s.ReboundService->Clear();
    s.InFlightService->Clear();
    s.ShootingSpeedAbilityService->Clear();
    s.ShootingRangeAbilityService->Clear();
    s.MovementSpeedAbilityService->Clear();
}

} // namespace Infrastructure::States
