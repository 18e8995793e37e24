/*
 * Keeps Exit apart from Enter, so one table can hold states whether or not their Enter takes a
 * payload.
 */
#pragma once

namespace Infrastructure::States {

class IExitableState {
public:
    virtual ~IExitableState() = default;
    virtual void Exit()       = 0;
};

class IState : public IExitableState {
public:
    virtual void Enter() = 0;
};

template <class TPayload>
class IPayloadedState : public IExitableState {
public:
    virtual void Enter(TPayload payload) = 0;
};

} // namespace Infrastructure::States
