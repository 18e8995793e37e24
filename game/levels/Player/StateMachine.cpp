#include "game/levels/Player/StateMachine.hpp"

#include "game/levels/Player/FollowPath.hpp"
#include "game/levels/Player/Player.hpp"
#include "game/levels/Player/RotationToEnemy.hpp"

namespace LevelGame::Player {

void StateMachine::Awake() {
    // The prefab wires these; a bare entity (a test's) finds its own.
    if (!Player) Player = GetComponent<::LevelGame::Player::Player>();
    if (!FollowPath) FollowPath = GetComponent<::LevelGame::Player::FollowPath>();
    if (!Rotation) Rotation = GetComponent<RotationToEnemy>();
}

void StateMachine::Update() {
    if (currentState) currentState->UpdateState();
}

void StateMachine::ChangeState(std::unique_ptr<States::BaseState> newState) {
    // The old state stays alive until its destroy step has run, even if that step changes state again.
    std::unique_ptr<States::BaseState> old = std::move(currentState);
    if (old) old->DestroyState();
    currentState = std::move(newState);
    if (!currentState) return;
    currentState->owner = this;
    currentState->PrepareState();
}

} // namespace LevelGame::Player
