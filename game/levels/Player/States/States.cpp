/*
 * Turns the player's components on when a state is entered and off when it is left: isRotate gates
 * turning in PlayState, IsMove gates path running in MoveState. A step whose component is absent
 * does nothing. The owner must be set before PrepareState, as StateMachine::ChangeState does.
 */
#include "game/levels/Player/FollowPath.hpp"
#include "game/levels/Player/RotationToEnemy.hpp"
#include "game/levels/Player/StateMachine.hpp"
#include "game/levels/Player/States/MoveState.hpp"
#include "game/levels/Player/States/PlayState.hpp"

namespace LevelGame::Player::States {

void PlayState::PrepareState() {
    if (RotationToEnemy* rotation = owner->Rotation.Get()) {
        rotation->Init();
        rotation->isRotate = true;
    }
}

void PlayState::DestroyState() {
    if (RotationToEnemy* rotation = owner->Rotation.Get()) rotation->isRotate = false;
}

void MoveState::PrepareState() {
    if (FollowPath* follow = owner->FollowPath.Get()) {
        // Raised before Moving, so the flag already reads true inside that call.
        follow->IsMove = true;
        follow->Moving();
    }
}

void MoveState::DestroyState() {
    if (FollowPath* follow = owner->FollowPath.Get()) follow->IsMove = false;
}

} // namespace LevelGame::Player::States
