#pragma once
#include <memory>

#include "game/arena/Infrastructure/SceneLoader.hpp"
#include "game/arena/Infrastructure/States/GameStateMachine.hpp"

namespace Infrastructure {

class IRoutineRunner;
class IApplicationStateHandler;

// The game's root: building it builds the state machine, and with it every service.
class Game {
    SceneLoader                              _sceneLoader;
    std::unique_ptr<States::GameStateMachine> _stateMachine;

public:
    Game(IRoutineRunner& routineRunner, IApplicationStateHandler& applicationStateHandler);

    States::GameStateMachine& StateMachine() { return *_stateMachine; }
};

} // namespace Infrastructure
