// One state of a level enemy's state machine. A state may change the machine's state from its own
// UpdateState: the machine keeps the old state alive until that call has returned.
#pragma once
#include "game/levels/Enemies/EnemyStates.hpp"

namespace LevelGame::Enemies::States {

class EnemyStateMachine;

class EnemyBaseState {
public:
    EnemyStateMachine* owner = nullptr;
    EnemyStates        state = EnemyStates::Wait;

    explicit EnemyBaseState(EnemyStates kind) : state(kind) {}
    virtual ~EnemyBaseState() = default;

    virtual void PrepareState() {}
    virtual void UpdateState() {}
    virtual void DestroyState() {}
};

} // namespace LevelGame::Enemies::States
