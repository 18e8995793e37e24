/*
 * Level events choose between two states: play once the game starts, wait on creation, win and
 * fail. A fail also starts two tweens on the transform, whose handles are kept so that a later
 * start can end them.
 */
#include "game/levels/Player/Player.hpp"

#include <memory>

#include "engine/core/Entity.hpp"
#include "engine/core/Random.hpp"
#include "engine/tween/TransformTweens.hpp"
#include "game/levels/GameEvents.hpp"
#include "game/levels/Player/StateMachine.hpp"
#include "game/levels/Player/States/PlayState.hpp"
#include "game/levels/Player/States/WaitState.hpp"

namespace LevelGame::Player {

void Player::Awake() {
    _tr           = &transform();
    _stateMachine = GetComponent<StateMachine>();
    if (StateMachine* machine = _stateMachine.Get()) machine->ChangeState(std::make_unique<States::WaitState>());
}

void Player::OnEnable() {
    GameEvents::StartGame.Subscribe(this, &Player::StartPlaying);
    GameEvents::StartLevel.Subscribe(this, &Player::KillAnimation);
    GameEvents::Fail.Subscribe(this, &Player::Fail);
    GameEvents::Win.Subscribe(this, &Player::Win);
}

void Player::OnDisable() {
    GameEvents::StartGame.Unsubscribe(this, &Player::StartPlaying);
    GameEvents::StartLevel.Unsubscribe(this, &Player::KillAnimation);
    GameEvents::Fail.Unsubscribe(this, &Player::Fail);
    GameEvents::Win.Unsubscribe(this, &Player::Win);
}

engine::Vector3 Player::Position() const { return _tr->position(); }

void Player::StartPlaying() {
    if (StateMachine* machine = _stateMachine.Get()) machine->ChangeState(std::make_unique<States::PlayState>());
    _move.Kill();
}

// A fall still running when a level starts would keep dragging and tilting the player that the
// follower has just placed.
void Player::KillAnimation(const Configs::LevelConfig&) {
    _move.Kill();
    _rotate.Kill();
}

void Player::Win() {
    if (StateMachine* machine = _stateMachine.Get()) machine->ChangeState(std::make_unique<States::WaitState>());
}

void Player::Fail() {
    LoseAnimation();
    if (StateMachine* machine = _stateMachine.Get()) machine->ChangeState(std::make_unique<States::WaitState>());
}

// Both tweens start from the current pose, so a body at height 2 sinks to 1.3. Pitch and heading
// are kept and only the roll goes to -90 or 90 degrees.
void Player::LoseAnimation() {
    const engine::Vector3 euler = _tr->eulerAngles();
    const int             side  = engine::Random::Range(0, 2);
    _move   = engine::DOMoveY(*_tr, _tr->position().y - FailSink, FailDuration);
    _rotate = engine::DORotate(*_tr, engine::Vector3(euler.x, euler.y, side == 0 ? -90.0f : 90.0f), FailDuration);
}

} // namespace LevelGame::Player
