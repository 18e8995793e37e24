// Standing on a platform: the body turns towards the platform's enemies.
#pragma once
#include "game/levels/Player/States/BaseState.hpp"

namespace LevelGame::Player::States {

class PlayState : public BaseState {
public:
    void PrepareState() override;
    void DestroyState() override;
};

} // namespace LevelGame::Player::States
