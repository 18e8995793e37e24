#pragma once
#include "game/levels/Enemies/States/EnemyBaseState.hpp"

namespace LevelGame::Enemies::States {

// Walks at the player.
class EnemyMoveState : public EnemyBaseState {
public:
    EnemyMoveState() : EnemyBaseState(EnemyStates::Walk) {}
    void PrepareState() override;
};

} // namespace LevelGame::Enemies::States
