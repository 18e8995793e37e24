#pragma once
#include "game/arena/Infrastructure/States/IState.hpp"

namespace Services {
class AllServices;
}
namespace Infrastructure {
class IRoutineRunner;
class IApplicationStateHandler;
} // namespace Infrastructure

namespace Infrastructure::States {

class GameStateMachine;

// The first flow state. Building it creates and registers every service, one at a time in a fixed
// order, each taking the services above it from the container.
class BootstrapState final : public IState {
    GameStateMachine*         _stateMachine;
    Services::AllServices*    _services;
    IRoutineRunner*           _routineRunner;
    IApplicationStateHandler* _applicationStateHandler;

public:
    BootstrapState(GameStateMachine& stateMachine, Services::AllServices& services, IRoutineRunner& routineRunner,
                   IApplicationStateHandler& applicationStateHandler);

    void Enter() override;
    void Exit() override {}

private:
    void RegisterServices();
    void RegisterStaticDataService();
};

} // namespace Infrastructure::States
