// The six states of a level enemy.
#include <memory>

#include "engine/core/Time.hpp"
#include "engine/physics/Puppet.hpp"
#include "game/levels/Enemies/Enemy.hpp"
#include "game/levels/Enemies/EnemyAnimation.hpp"
#include "game/levels/Enemies/EnemyAnimations.hpp"
#include "game/levels/Enemies/EnemyMovement.hpp"
#include "game/levels/Enemies/PuppetController.hpp"
#include "game/levels/Enemies/States/EnemyDeadState.hpp"
#include "game/levels/Enemies/States/EnemyMoveState.hpp"
#include "game/levels/Enemies/States/EnemyStateMachine.hpp"
#include "game/levels/Enemies/States/EnemyWaitState.hpp"
#include "game/levels/Enemies/States/GetUpEnemyState.hpp"
#include "game/levels/Enemies/States/HeadshotEnemyState.hpp"
#include "game/levels/Enemies/States/RagdollEnemyState.hpp"

namespace LevelGame::Enemies::States {

namespace {

void KillPuppet(EnemyStateMachine& machine) {
    if (engine::Puppet* puppet = machine.Puppet.Get()) puppet->Kill();
}

// Leaving the walk state does not end the walk, since that state has no DestroyState; the states
// that make the body limp end it here.
void StopWalking(EnemyStateMachine& machine) {
    if (EnemyMovement* movement = machine.Movement.Get()) movement->Stop();
}

} // namespace

void EnemyWaitState::PrepareState() {
    if (EnemyAnimation* animation = owner->Animation.Get()) animation->ChangeAnimation(EnemyAnimations::Wait);
}

void EnemyMoveState::PrepareState() {
    if (EnemyMovement* movement = owner->Movement.Get()) movement->Run();
}

// The controller's Down also marks the body as lying, which makes its LateUpdate keep the animated
// pose over it. Without a controller the puppet is only killed.
void RagdollEnemyState::PrepareState() {
    if (PuppetController* controller = owner->Controller.Get()) controller->Down();
    else KillPuppet(*owner);
    StopWalking(*owner);
}

void RagdollEnemyState::UpdateState() {
    if (_ragdollTime > _timer) _timer += engine::Time::deltaTime();
    // The frame that fills the time also changes the state: at 1.99 s a step of 0.02 s gives 2.01,
    // and the get-up begins at once.
    if (_timer >= _ragdollTime) owner->ChangeState(std::make_unique<GetUpEnemyState>());
}

// The template's puppet controller gets the body up with the animation that fits how it lies.
void GetUpEnemyState::PrepareState() {
    if (PuppetController* controller = owner->Controller.Get()) controller->GetUp();
    else if (engine::Puppet* puppet = owner->Puppet.Get()) puppet->Resurrect();
}

// The frame that fills the time still returns, so at 0.49 s a step of 0.02 s gives 0.51 and
// StartWalking is first asked one frame later. It is then asked every frame until it agrees, with
// no time limit. An enemy without an animation component walks on without asking.
void GetUpEnemyState::UpdateState() {
    if (_getUpTime > _timer) {
        _timer += engine::Time::deltaTime();
        return;
    }
    EnemyAnimation* animation = owner->Animation.Get();
    if (!animation || animation->StartWalking()) owner->ChangeState(std::make_unique<EnemyMoveState>());
}

void HeadshotEnemyState::PrepareState() {
    if (EnemyMovement* movement = owner->Movement.Get()) movement->ResetRotation();
    // Preparing the same state object again restarts its half second.
    _time = 0.0f;
    if (EnemyAnimation* animation = owner->Animation.Get()) animation->HeadShoot();
}

void HeadshotEnemyState::UpdateState() {
    _time += engine::Time::deltaTime();
    if (_time < _fallTime) return;
    // Death is looked up when the reaction ends, not when it starts, so an enemy that dies during
    // that half second also goes to the dead state. With no enemy script it counts as alive and is
    // knocked down.
    const Enemy* enemy = owner->EnemyScript.Get();
    if (enemy && enemy->IsDead()) owner->ChangeState(std::make_unique<EnemyDeadState>());
    else owner->ChangeState(std::make_unique<RagdollEnemyState>());
}

// Death makes the puppet active before killing it, so an enemy whose puppet is still kinematic
// goes limp too. This state has no UpdateState, so it never leaves by itself.
void EnemyDeadState::PrepareState() {
    if (PuppetController* controller = owner->Controller.Get()) controller->Death();
    else KillPuppet(*owner);
    StopWalking(*owner);
}

} // namespace LevelGame::Enemies::States
