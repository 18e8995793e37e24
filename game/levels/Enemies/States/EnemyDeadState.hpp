#pragma once
#include "game/levels/Enemies/States/EnemyBaseState.hpp"

namespace LevelGame::Enemies::States {

// Lies dead as a limp ragdoll.
class EnemyDeadState : public EnemyBaseState {
public:
    EnemyDeadState() : EnemyBaseState(EnemyStates::Dead) {}
    void PrepareState() override;
};

} // namespace LevelGame::Enemies::States
