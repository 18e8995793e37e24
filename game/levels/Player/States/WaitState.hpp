// Standing still before play, after a win and after a fail.
#pragma once
#include "game/levels/Player/States/BaseState.hpp"

namespace LevelGame::Player::States {

class WaitState : public BaseState {
public:
    void PrepareState() override {}
    void UpdateState() override {}
};

} // namespace LevelGame::Player::States
