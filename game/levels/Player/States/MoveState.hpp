// Running a path and jumping to the next platform.
#pragma once
#include "game/levels/Player/States/BaseState.hpp"

namespace LevelGame::Player::States {

class MoveState : public BaseState {
public:
    void PrepareState() override;
    void DestroyState() override;
};

} // namespace LevelGame::Player::States
