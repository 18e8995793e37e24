#pragma once
#include "game/levels/Enemies/States/EnemyBaseState.hpp"

namespace LevelGame::Enemies::States {

// Getting up from the ground: at least half a second, then it walks on once its walk plays.
class GetUpEnemyState : public EnemyBaseState {
    float _getUpTime = 0.5f;
    float _timer     = 0.0f;

public:
    GetUpEnemyState() : EnemyBaseState(EnemyStates::GetUp) {}
    void PrepareState() override;
    void UpdateState() override;
};

} // namespace LevelGame::Enemies::States
