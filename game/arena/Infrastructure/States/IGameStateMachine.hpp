#pragma once
#include <cassert>
#include <typeindex>
#include <utility>

#include "game/arena/Infrastructure/States/IState.hpp"
#include "game/arena/Services/IService.hpp"

namespace Infrastructure::States {

// Switches between the flow states: the active state is exited before the next one is entered.
class IGameStateMachine : public Services::IService {
public:
    template <class TState, class TPayload>
    void Enter(TPayload payload) {
        auto* state = dynamic_cast<TState*>(ChangeState(typeid(TState)));
        assert(state && "the state table holds another type under this key");
        state->Enter(std::move(payload));
    }

    template <class TState>
    void Enter() {
        auto* state = dynamic_cast<TState*>(ChangeState(typeid(TState)));
        assert(state && "the state table holds another type under this key");
        state->Enter();
    }

protected:
    // Exits the active state, makes the state of `type` the active one and returns it.
    virtual IExitableState* ChangeState(std::type_index type) = 0;
};

} // namespace Infrastructure::States
