#pragma once
#include <map>
#include <memory>
#include <typeindex>

#include "game/arena/Infrastructure/States/IGameStateMachine.hpp"

namespace Services {
class AllServices;
}

namespace Infrastructure {
class IRoutineRunner;
class IApplicationStateHandler;
class SceneLoader;
} // namespace Infrastructure

namespace Infrastructure::States {

// Owns one instance of each of the six flow states for the whole process. Building the first state
// registers every service, so the other states find theirs in the container.
class GameStateMachine final : public IGameStateMachine {
    std::map<std::type_index, std::unique_ptr<IExitableState>> _states;
    IExitableState*                                            _activeState = nullptr;

public:
    GameStateMachine(Services::AllServices& services, IRoutineRunner& routineRunner, SceneLoader& sceneLoader,
                     IApplicationStateHandler& applicationStateHandler);
    ~GameStateMachine() override;

    IExitableState* ActiveState() const { return _activeState; }

protected:
    IExitableState* ChangeState(std::type_index type) override;

private:
    IExitableState* GetState(std::type_index type) const;
    template <class TState, class... Args> void AddState(Args&&... args);
};

} // namespace Infrastructure::States
