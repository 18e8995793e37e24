#pragma once
#include "game/levels/Enemies/States/EnemyBaseState.hpp"

namespace LevelGame::Enemies::States {

// Waits on its platform (or after a fail) in the wait animation.
class EnemyWaitState : public EnemyBaseState {
public:
    EnemyWaitState() : EnemyBaseState(EnemyStates::Wait) {}
    void PrepareState() override;
};

} // namespace LevelGame::Enemies::States
