/*
 * Builds the service graph by hand, puts it in the shared container and then passes the flow on to
 * the progress load. Registration happens in the constructor, because GameStateMachine builds its
 * other states right afterwards and looks up their services while doing so. A typical step
 * constructs an implementation, hands it earlier services through Single and registers it under
 * its interface. The routine runner and the application state handler come in from outside and go
 * straight to the services that need them. A new service belongs below the last one it takes and
 * above the first one that takes it.
 */
#include "game/arena/Infrastructure/States/BootstrapState.hpp"

#include <memory>

#include "game/arena/Infrastructure/States/GameStateMachine.hpp"
#include "game/arena/Infrastructure/States/ProgressLoadState.hpp"
#include "game/arena/Services/Abilities/InFlightService/InFlightService.hpp"
#include "game/arena/Services/Abilities/PlayerMovementSpeedAbility/MovementSpeedAbilityService.hpp"
#include "game/arena/Services/Abilities/ReboundService/ReboundService.hpp"
#include "game/arena/Services/Abilities/ShootingRangeAbility/ShootingRangeAbilityService.hpp"
#include "game/arena/Services/Abilities/ShootingSpeedAbility/ShootingSpeedAbilityService.hpp"
#include "game/arena/Services/AllServices.hpp"
#include "game/arena/Services/BehavioursProvider/BehavioursProvider.hpp"
#include "game/arena/Services/Crowd/CrowdService.hpp"
#include "game/arena/Services/DeadTargetCounter/DeadTargetCounterService.hpp"
#include "game/arena/Services/Experience/ExperienceService.hpp"
#include "game/arena/Services/GameFail/IGameFailHandler.hpp"
#include "game/arena/Services/GameReward/IGameRewardService.hpp"
#include "game/arena/Services/GroupSpawner/GroupSpawnerService.hpp"
#include "game/arena/Services/Money/MoneyService.hpp"
#include "game/arena/Services/PersistentProgress/PersistentProgressService.hpp"
#include "game/arena/Services/SaveLoad/SaveLoadService.hpp"
#include "game/arena/Services/SaveLoad/SaveLoadSubject.hpp"
#include "game/arena/Services/StaticData/StaticDataService.hpp"
#include "game/arena/Services/TargetsObserver/TargetsObserver.hpp"
#include "game/arena/Services/UIFactory/UIFactory.hpp"
#include "game/arena/Services/UpdateSystem/UpdateService.hpp"
#include "game/arena/Services/WeaponStatsSwitcher/WeaponStatsSwitcherService.hpp"
#include "game/arena/Services/WeaponUnlocker/WeaponUnlockerService.hpp"
#include "game/arena/Services/Weapon/WeaponDamageEnhancerService.hpp"
#include "game/arena/Services/Windows/WindowService.hpp"
#include "game/arena/Services/WarningMarkerFactory/MarkerFactory.hpp"
#include "game/arena/Services/WarningMarkerService/WarningMarkerService.hpp"
#include "game/arena/Services/BulletFactory/BulletFactory.hpp"
#include "game/arena/Services/GameFactory/GameFactory.hpp"
#include "game/arena/Services/Input/InputService.hpp"
#include "game/arena/Services/NearestEnemyFinder/NearestTargetFinderService.hpp"
#include "game/arena/Services/Weapon/WeaponFactory.hpp"

namespace Infrastructure::States {

using namespace Services;
using namespace Services::Abilities;

BootstrapState::BootstrapState(GameStateMachine& stateMachine, AllServices& services, IRoutineRunner& routineRunner,
                               IApplicationStateHandler& applicationStateHandler)
    : _stateMachine(&stateMachine), _services(&services), _routineRunner(&routineRunner),
      _applicationStateHandler(&applicationStateHandler) {
    // Cannot move to Enter: the arguments of the later AddState calls already read these services
    // from the container, before any state is entered. The pointers above are set by now, and
    // RegisterServices reads all of them except through no other route.
    RegisterServices();
}

// The change is nested: ChangeState calls this state's empty Exit and the next state's Enter runs
// before this call returns. Code added after it would run with another state already active.
void BootstrapState::Enter() { _stateMachine->Enter<ProgressLoadState>(); }

// The order is what makes every dependency resolvable: a service takes only services above it.
void BootstrapState::RegisterServices() {
    AllServices& s = *_services;
    // Static data goes first. The damage enhancer, the weapon unlocker, the group spawner, the UI
    // factory and the weapon factory are all handed it further down.
    RegisterStaticDataService();
    // The state machine is still inside its own constructor here, with no other state in its
    // table. A service may keep the pointer, but changing state from a service constructor would
    // end in the throw in GetState.
    s.RegisterSingle<IGameStateMachine>(static_cast<IGameStateMachine&>(*_stateMachine));
    s.RegisterSingle<UpdateSystem::IUpdateService>(std::make_shared<UpdateSystem::UpdateService>(*_routineRunner));
    // One subject is shared by the save service and by the money, damage enhancer and weapon
    // unlocker services, so it has to exist before the first of them.
    s.RegisterSingle<SaveLoad::ISaveLoadSubject>(std::make_shared<SaveLoad::SaveLoadSubject>());
    s.RegisterSingle<PersistentProgress::IPersistentProgressService>(
        std::make_shared<PersistentProgress::PersistentProgressService>());
    // Takes the focus and pause events as well as the progress and the subject. FailState and
    // LobbyState get this same instance for saving.
    s.RegisterSingle<SaveLoad::ISaveLoadService>(std::make_shared<SaveLoad::SaveLoadService>(
        s.Single<PersistentProgress::IPersistentProgressService>(), s.Single<SaveLoad::ISaveLoadSubject>(),
        *_applicationStateHandler));
    s.RegisterSingle<BehavioursProvider::IBehaviourProvider>(std::make_shared<BehavioursProvider::BehavioursProvider>());
    s.RegisterSingle<Money::IMoneyService>(std::make_shared<Money::MoneyService>(s.Single<SaveLoad::ISaveLoadSubject>()));
    // The UI factory and the run state share this instance: GameLoopState asks it for the current
    // weapon type when a run starts.
    s.RegisterSingle<WeaponStatsSwitcher::IWeaponStatsSwitcherService>(
        std::make_shared<WeaponStatsSwitcher::WeaponStatsSwitcherService>());
    s.RegisterSingle<::Services::Weapon::IWeaponDamageEnhancerService>(std::make_shared<::Services::Weapon::WeaponDamageEnhancerService>(
        s.Single<::Services::StaticData::IStaticDataService>(), s.Single<Money::IMoneyService>(), s.Single<SaveLoad::ISaveLoadSubject>()));
    // FailState reports a lost run to this handler, and the unlocker below is built on the same
    // instance.
    s.RegisterSingle<GameFail::IGameFailHandler>(std::make_shared<GameFail::GameFailHandler>());
    s.RegisterSingle<WeaponUnlocker::IWeaponUnlockerService>(std::make_shared<WeaponUnlocker::WeaponUnlockerService>(
        s.Single<GameFail::IGameFailHandler>(), s.Single<::Services::StaticData::IStaticDataService>(),
        s.Single<SaveLoad::ISaveLoadSubject>()));
    // Start of a chain that fixes four registrations in order: spawner, targets observer, dead
    // target counter, reward service. Each of the last three takes the one before it, so none of
    // them can be moved above its predecessor.
    s.RegisterSingle<GroupSpawner::IGroupSpawnerService>(std::make_shared<GroupSpawner::GroupSpawnerService>(
        s.Single<::Services::StaticData::IStaticDataService>(), s.Single<BehavioursProvider::IBehaviourProvider>()));
    s.RegisterSingle<TargetsObserver::ITargetsObserver>(
        std::make_shared<TargetsObserver::TargetsObserver>(s.Single<GroupSpawner::IGroupSpawnerService>()));
    s.RegisterSingle<DeadTargetCounter::IDeadTargetCounterService>(std::make_shared<DeadTargetCounter::DeadTargetCounterService>(
        s.Single<TargetsObserver::ITargetsObserver>()));
    s.RegisterSingle<GameReward::IGameRewardService>(
        std::make_shared<GameReward::GameRewardService>(s.Single<DeadTargetCounter::IDeadTargetCounterService>()));
    // From here to the movement speed service nothing takes a dependency, so these six may change
    // places among themselves. They must stay above the UI factory, which takes them all, and
    // GameLoopState::Exit clears each of them after a run.
    s.RegisterSingle<Experience::IExperienceService>(std::make_shared<Experience::ExperienceService>());
    s.RegisterSingle<ReboundService::IReboundService>(std::make_shared<ReboundService::ReboundService>());
    s.RegisterSingle<InFlightService::IInFlightService>(std::make_shared<InFlightService::InFlightService>());
    s.RegisterSingle<ShootingSpeedAbility::IShootingSpeedAbilityService>(
        std::make_shared<ShootingSpeedAbility::ShootingSpeedAbilityService>());
    s.RegisterSingle<ShootingRangeAbility::IShootingRangeAbilityService>(
        std::make_shared<ShootingRangeAbility::ShootingRangeAbilityService>());
    s.RegisterSingle<PlayerMovementSpeedAbility::IMovementSpeedAbilityService>(
        std::make_shared<PlayerMovementSpeedAbility::MovementSpeedAbilityService>());
    // The widest consumer, with fifteen services, which is why it stands below the money, reward,
    // progress and ability services. The arguments are positional, so a new one has to match the
    // constructor's parameter order.
    s.RegisterSingle<UIFactory::IUIFactory>(std::make_shared<UIFactory::UIFactory>(
        s.Single<BehavioursProvider::IBehaviourProvider>(), s.Single<::Services::StaticData::IStaticDataService>(),
        s.Single<IGameStateMachine>(), s.Single<WeaponStatsSwitcher::IWeaponStatsSwitcherService>(),
        s.Single<::Services::Weapon::IWeaponDamageEnhancerService>(), s.Single<WeaponUnlocker::IWeaponUnlockerService>(),
        s.Single<GameReward::IGameRewardService>(), s.Single<Money::IMoneyService>(),
        s.Single<Experience::IExperienceService>(), s.Single<InFlightService::IInFlightService>(),
        s.Single<ReboundService::IReboundService>(), s.Single<PersistentProgress::IPersistentProgressService>(),
        s.Single<ShootingSpeedAbility::IShootingSpeedAbilityService>(),
        s.Single<ShootingRangeAbility::IShootingRangeAbilityService>(),
        s.Single<PlayerMovementSpeedAbility::IMovementSpeedAbilityService>()));
    // Windows are built on the UI factory, so this cannot go above it.
    s.RegisterSingle<Windows::IWindowService>(std::make_shared<Windows::WindowService>(s.Single<UIFactory::IUIFactory>()));
    // LoadLevelState warms up this factory's pool after each scene load, and the marker service
    // below takes the same instance.
    s.RegisterSingle<WarningMarkerFactory::IMarkerFactory>(
        std::make_shared<WarningMarkerFactory::MarkerFactory>(s.Single<BehavioursProvider::IBehaviourProvider>()));
    s.RegisterSingle<Input::IInputService>(std::make_shared<Input::InputService>());
    s.RegisterSingle<Crowd::ICrowdService>(std::make_shared<Crowd::CrowdService>());
    // Shares the rebound and in-flight instances with the UI factory. Separate instances here
    // would cut the bullets off from the ones the UI holds and the run state clears.
    s.RegisterSingle<BulletFactory::IBulletFactory>(std::make_shared<BulletFactory::BulletFactory>(
        s.Single<ReboundService::IReboundService>(), s.Single<InFlightService::IInFlightService>()));
    s.RegisterSingle<WarningMarkerService::IWarningMarkerService>(std::make_shared<WarningMarkerService::WarningMarkerService>(
        s.Single<WarningMarkerFactory::IMarkerFactory>(), s.Single<GroupSpawner::IGroupSpawnerService>(),
        s.Single<UpdateSystem::IUpdateService>(), s.Single<BehavioursProvider::IBehaviourProvider>()));
    // Gets the routine runner directly, as it is not in the container. The game factory and the
    // weapon factory both take this finder, so it precedes them.
    s.RegisterSingle<NearestEnemyFinder::INearestTargetFinderService>(std::make_shared<NearestEnemyFinder::NearestTargetFinderService>(
        _routineRunner, s.Single<GroupSpawner::IGroupSpawnerService>(), s.Single<BehavioursProvider::IBehaviourProvider>(),
        s.Single<TargetsObserver::ITargetsObserver>()));
    s.RegisterSingle<GameFactory::IGameFactory>(std::make_shared<GameFactory::GameFactory>(
        s.Single<BehavioursProvider::IBehaviourProvider>(), s.Single<NearestEnemyFinder::INearestTargetFinderService>(),
        s.Single<IGameStateMachine>(), s.Single<Input::IInputService>(),
        s.Single<PlayerMovementSpeedAbility::IMovementSpeedAbilityService>()));
    // Takes the bullet factory, the finder and the shooting speed and range services, so it
    // depends on several late registrations and fits at the end.
    s.RegisterSingle<::Services::Weapon::IWeaponFactory>(std::make_shared<::Services::Weapon::WeaponFactory>(
        s.Single<::Services::StaticData::IStaticDataService>(), s.Single<NearestEnemyFinder::INearestTargetFinderService>(),
        s.Single<BehavioursProvider::IBehaviourProvider>(), s.Single<BulletFactory::IBulletFactory>(),
        s.Single<::Services::Weapon::IWeaponDamageEnhancerService>(),
        s.Single<ShootingSpeedAbility::IShootingSpeedAbilityService>(),
        s.Single<ShootingRangeAbility::IShootingRangeAbilityService>()));
}

// Loads before registering, so a service that reads static data in its own constructor finds it
// filled. If Load throws, nothing has been registered under the interface.
void BootstrapState::RegisterStaticDataService() {
    auto staticData = std::make_shared<::Services::StaticData::StaticDataService>();
    staticData->Load();
    // The local pointer is given up here and is null afterwards, so further setup of the data
    // belongs above this line.
    _services->RegisterSingle<::Services::StaticData::IStaticDataService>(std::move(staticData));
}

} // namespace Infrastructure::States
