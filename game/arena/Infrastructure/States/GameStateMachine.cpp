/*
 * Builds the flow states, keeps them in a table keyed by their type and carries out the switch
 * from one to the next. The constructor fills the table in an order that matters, because the
 * first state registers the services that the others are given. Afterwards the Enter templates of
 * the interface call ChangeState, which exits the active state and returns the next one, and the
 * template then calls its Enter. States are reused, so whatever one keeps in its fields is still
 * there on the next visit.
 */
#include "game/arena/Infrastructure/States/GameStateMachine.hpp"

#include <stdexcept>
#include <string>

#include "game/arena/Infrastructure/States/BootstrapState.hpp"
#include "game/arena/Infrastructure/States/FailState.hpp"
#include "game/arena/Infrastructure/States/GameLoopState.hpp"
#include "game/arena/Infrastructure/States/LoadLevelState.hpp"
#include "game/arena/Infrastructure/States/LobbyState.hpp"
#include "game/arena/Infrastructure/States/ProgressLoadState.hpp"
#include "game/arena/Services/Abilities/InFlightService/InFlightService.hpp"
#include "game/arena/Services/Abilities/PlayerMovementSpeedAbility/MovementSpeedAbilityService.hpp"
#include "game/arena/Services/Abilities/ReboundService/ReboundService.hpp"
#include "game/arena/Services/Abilities/ShootingRangeAbility/ShootingRangeAbilityService.hpp"
#include "game/arena/Services/Abilities/ShootingSpeedAbility/ShootingSpeedAbilityService.hpp"
#include "game/arena/Services/AllServices.hpp"
#include "game/arena/Services/BulletFactory/IBulletFactory.hpp"
#include "game/arena/Services/DeadTargetCounter/IDeadTargetCounterService.hpp"
#include "game/arena/Services/Experience/IExperienceService.hpp"
#include "game/arena/Services/GameFactory/IGameFactory.hpp"
#include "game/arena/Services/GameFail/IGameFailHandler.hpp"
#include "game/arena/Services/GameReward/IGameRewardService.hpp"
#include "game/arena/Services/GroupSpawner/IGroupSpawnerService.hpp"
#include "game/arena/Services/Money/IMoneyService.hpp"
#include "game/arena/Services/NearestEnemyFinder/INearestTargetFinderService.hpp"
#include "game/arena/Services/PersistentProgress/IPersistentProgressService.hpp"
#include "game/arena/Services/SaveLoad/ISaveLoadService.hpp"
#include "game/arena/Services/SaveLoad/ISaveLoadSubject.hpp"
#include "game/arena/Services/TargetsObserver/ITargetsObserver.hpp"
#include "game/arena/Services/UIFactory/IUIFactory.hpp"
#include "game/arena/Services/WarningMarkerFactory/IMarkerFactory.hpp"
#include "game/arena/Services/WarningMarkerService/IWarningMarkerService.hpp"
#include "game/arena/Services/Weapon/IWeaponDamageEnhancerService.hpp"
#include "game/arena/Services/Weapon/IWeaponFactory.hpp"
#include "game/arena/Services/WeaponStatsSwitcher/IWeaponStatsSwitcherService.hpp"
#include "game/arena/Services/WeaponUnlocker/IWeaponUnlockerService.hpp"
#include "game/arena/Services/Windows/IWindowService.hpp"

namespace Infrastructure::States {

// Defined here and not in the header, which works because all its uses are in this source file. A
// call from another file would not link.
template <class TState, class... Args>
void GameStateMachine::AddState(Args&&... args) {
    // The key is the exact type that Enter later asks for. Adding the same type again would
    // replace and destroy the earlier instance.
    _states[typeid(TState)] = std::make_unique<TState>(std::forward<Args>(args)...);
}

// Each state takes its services from the container at the moment it is built, after the first state
// has registered them.
GameStateMachine::GameStateMachine(Services::AllServices& services, IRoutineRunner& routineRunner,
                                   SceneLoader& sceneLoader, IApplicationStateHandler& applicationStateHandler) {
    using namespace ::Services;
    AllServices& s = services;
    // Has to stay first: its constructor fills the container that the Single calls below read. It
    // also receives this machine while the table is still empty, so it may store the reference but
    // not change state yet.
    AddState<BootstrapState>(*this, services, routineRunner, applicationStateHandler);
    AddState<ProgressLoadState>(s.Single<IGameStateMachine>(), s.Single<SaveLoad::ISaveLoadService>(),
                                s.Single<PersistentProgress::IPersistentProgressService>(),
                                s.Single<SaveLoad::ISaveLoadSubject>());
    // The scene loader is passed by reference from outside and is not looked up in the container,
    // so it must outlive this state.
    AddState<LoadLevelState>(s.Single<IGameStateMachine>(), sceneLoader, s.Single<UIFactory::IUIFactory>(),
                             s.Single<GameFactory::IGameFactory>(), s.Single<BulletFactory::IBulletFactory>(),
                             s.Single<WarningMarkerFactory::IMarkerFactory>());
    AddState<LobbyState>(s.Single<Windows::IWindowService>(), s.Single<WeaponUnlocker::IWeaponUnlockerService>(),
                         s.Single<PersistentProgress::IPersistentProgressService>(), s.Single<SaveLoad::ISaveLoadService>(),
                         s.Single<::Services::Weapon::IWeaponDamageEnhancerService>());
    // A local bundle that is copied into the state below. A service added to
    // GameLoopState::Services needs its own line here, or its pointer stays null.
    GameLoopState::Services run;
    run.WindowService               = s.Single<Windows::IWindowService>();
    run.GroupSpawnerService         = s.Single<GroupSpawner::IGroupSpawnerService>();
    run.NearestTargetFinderService  = s.Single<NearestEnemyFinder::INearestTargetFinderService>();
    run.WeaponFactory               = s.Single<::Services::Weapon::IWeaponFactory>();
    run.WeaponStatsSwitcherService  = s.Single<WeaponStatsSwitcher::IWeaponStatsSwitcherService>();
    run.WarningMarkerService        = s.Single<WarningMarkerService::IWarningMarkerService>();
    run.TargetsObserver             = s.Single<TargetsObserver::ITargetsObserver>();
    run.DeadTargetCounterService    = s.Single<DeadTargetCounter::IDeadTargetCounterService>();
    run.ExperienceService           = s.Single<Experience::IExperienceService>();
    run.InFlightService             = s.Single<Abilities::InFlightService::IInFlightService>();
    run.ReboundService              = s.Single<Abilities::ReboundService::IReboundService>();
    run.ShootingSpeedAbilityService = s.Single<Abilities::ShootingSpeedAbility::IShootingSpeedAbilityService>();
    run.ShootingRangeAbilityService = s.Single<Abilities::ShootingRangeAbility::IShootingRangeAbilityService>();
    run.MovementSpeedAbilityService = s.Single<Abilities::PlayerMovementSpeedAbility::IMovementSpeedAbilityService>();
    AddState<GameLoopState>(run);
    AddState<FailState>(s.Single<Windows::IWindowService>(), s.Single<GameFail::IGameFailHandler>(),
                        s.Single<GameReward::IGameRewardService>(), s.Single<Money::IMoneyService>(),
                        s.Single<SaveLoad::ISaveLoadService>());
}

// The states are destroyed through the virtual destructor of IExitableState. The active state gets
// no Exit call here.
GameStateMachine::~GameStateMachine() = default;

// Enter is left to the calling template, which knows the concrete type and the payload. Asking for
// the state that is already active exits it and enters the same instance again.
IExitableState* GameStateMachine::ChangeState(std::type_index type) {
    // Null before the first change, when there is nothing to exit.
    if (_activeState) _activeState->Exit();
    IExitableState* state = GetState(type);
    // Set before the caller runs Enter, because a state may switch on from inside its own Enter.
    // BootstrapState does: the nested call finds it here as the active state, exits it and then
    // makes ProgressLoadState active.
    _activeState          = state;
    return state;
}

// Matches the exact type only, so asking for a base class of a stored state finds nothing.
IExitableState* GameStateMachine::GetState(std::type_index type) const {
    auto it = _states.find(type);
    // An unknown type means a missing AddState call in the constructor, so it is reported as a
    // logic error and not as null.
    if (it == _states.end()) throw std::logic_error(std::string("No flow state of type ") + type.name());
    return it->second.get();
}

} // namespace Infrastructure::States
