// The player's states: waiting, playing on a platform, moving to the next one. A state change destroys
// the old state before the new one is prepared.
#pragma once
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/levels/Player/States/BaseState.hpp"

namespace LevelGame::Player {

class Player;
class FollowPath;
class RotationToEnemy;

class StateMachine : public engine::Component {
public:
    engine::Ref<::LevelGame::Player::Player>          Player;
    engine::Ref<::LevelGame::Player::FollowPath>      FollowPath;
    engine::Ref<::LevelGame::Player::RotationToEnemy> Rotation;

private:
    std::unique_ptr<States::BaseState> currentState;

protected:
    void Awake() override;
    void Update() override;

public:
    States::BaseState* CurrentState() const { return currentState.get(); }

    void ChangeState(std::unique_ptr<States::BaseState> newState);
};

} // namespace LevelGame::Player
