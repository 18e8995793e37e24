/*
 * Turns the path follower's state into animator parameters on each update, and level events into
 * one-shot triggers. Awake looks up both components on the same entity, and the event
 * subscriptions last from OnEnable to OnDisable.
 */
#include "content/levels/RunnerAnimation.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/RunnerAnimator.hpp"
#include "engine/core/Entity.hpp"
#include "game/levels/GameEvents.hpp"
#include "game/levels/Player/FollowPath.hpp"

namespace content::levels {

using engine::RunnerAnimator;
using MovementState = LevelGame::Player::FollowPath::MovementState;

void RunnerAnimation::Awake() {
    _animator = GetComponent<engine::Animator>();
    _follow   = GetComponent<LevelGame::Player::FollowPath>();
}

void RunnerAnimation::OnEnable() {
    LevelGame::GameEvents::StartLevel.Subscribe(this, &RunnerAnimation::OnStartLevel);
    LevelGame::GameEvents::Win.Subscribe(this, &RunnerAnimation::OnWin);
    LevelGame::GameEvents::Fail.Subscribe(this, &RunnerAnimation::OnFail);
}

// Mirrors OnEnable entry for entry; a subscription left behind would still call a disabled
// component and would be doubled at the next enable.
void RunnerAnimation::OnDisable() {
    LevelGame::GameEvents::StartLevel.Unsubscribe(this, &RunnerAnimation::OnStartLevel);
    LevelGame::GameEvents::Win.Unsubscribe(this, &RunnerAnimation::OnWin);
    LevelGame::GameEvents::Fail.Unsubscribe(this, &RunnerAnimation::OnFail);
}

void RunnerAnimation::Update() {
    engine::Animator*              animator = _animator.Get();
    LevelGame::Player::FollowPath* follow   = _follow.Get();
    // Both references are checked on each update, so a runner lacking either component is simply
    // not posed.
    if (!animator || !follow) return;
    const bool jumping = follow->State == MovementState::Jump;
    // A jump counts as running too, so both flags are true in the air and the running flag does
    // not drop between take-off and landing.
    animator->SetBool(RunnerAnimator::IsRunning, follow->State == MovementState::Move || jumping);
    animator->SetBool(RunnerAnimator::IsJumping, jumping);
    animator->SetFloat(RunnerAnimator::JumpSpeed, follow->jumpSpeed);
    // A follower speed of 6 gives a run parameter of 1.0, and a speed of 9 gives 1.5.
    animator->SetFloat(RunnerAnimator::RunSpeed, follow->speed / 6.0f);
}

void RunnerAnimation::OnStartLevel(const LevelGame::Configs::LevelConfig&) {
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(RunnerAnimator::Reset);
}

void RunnerAnimation::OnWin() {
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(RunnerAnimator::Win);
}

void RunnerAnimation::OnFail() {
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(RunnerAnimator::Fail);
}

} // namespace content::levels
