/*
 * Hands the shared service container and the scene loader to the state machine; members are built
 * in declaration order, so _sceneLoader must stay declared above _stateMachine.
 */
#include "game/arena/Infrastructure/Game.hpp"

#include "game/arena/Services/AllServices.hpp"

namespace Infrastructure {

Game::Game(IRoutineRunner& routineRunner, IApplicationStateHandler& applicationStateHandler)
    : _sceneLoader(routineRunner),
      _stateMachine(std::make_unique<States::GameStateMachine>(Services::AllServices::Container(), routineRunner,
                                                                _sceneLoader, applicationStateHandler)) {}

} // namespace Infrastructure
