#pragma once
#include "game/levels/Enemies/States/EnemyBaseState.hpp"

namespace LevelGame::Enemies::States {

// The reaction to a shot in the head, facing the player: half a second, then dead or knocked down.
class HeadshotEnemyState : public EnemyBaseState {
    float _fallTime = 0.5f;
    float _time     = 0.0f;

public:
    HeadshotEnemyState() : EnemyBaseState(EnemyStates::HeadShot) {}
    void PrepareState() override;
    void UpdateState() override;
};

} // namespace LevelGame::Enemies::States
