// One state of the player's state machine: prepared when entered, updated each frame, destroyed when left.
#pragma once

namespace LevelGame::Player {
class StateMachine;
}

namespace LevelGame::Player::States {

class BaseState {
public:
    StateMachine* owner = nullptr;

    virtual ~BaseState() = default;
    virtual void PrepareState() {}
    virtual void UpdateState() {}
    virtual void DestroyState() {}
};

} // namespace LevelGame::Player::States
