#pragma once
#include "game/levels/Enemies/States/EnemyBaseState.hpp"

namespace LevelGame::Enemies::States {

// Knocked down: limp for two seconds, then it gets up.
class RagdollEnemyState : public EnemyBaseState {
    float _ragdollTime = 2.0f;
    float _timer       = 0.0f;

public:
    RagdollEnemyState() : EnemyBaseState(EnemyStates::Ragdoll) {}
    void PrepareState() override;
    void UpdateState() override;
};

} // namespace LevelGame::Enemies::States
