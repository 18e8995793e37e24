/*
 * Turns hits, limb losses and platform events into changes of the state machine, the movement and
 * the animation. A hit first lowers the health and then, from the published State, picks the next
 * state object. Death takes one of two paths: Kill asks for the dead state at once, while
 * DieByHeadShot only marks the enemy dead and lets HeadShotReaction choose the state. Each linked
 * component is looked up at use and skipped when missing.
 */
#include "game/levels/Enemies/Enemy.hpp"

#include <memory>

#include "engine/core/Entity.hpp"
#include "engine/physics/Puppet.hpp"
#include "game/levels/Enemies/BreakingHead.hpp"
#include "game/levels/Enemies/ColoringAtDeath.hpp"
#include "game/levels/Enemies/EnemyAnimation.hpp"
#include "game/levels/Enemies/EnemyMovement.hpp"
#include "game/levels/Enemies/States/EnemyDeadState.hpp"
#include "game/levels/Enemies/States/EnemyStateMachine.hpp"
#include "game/levels/Enemies/States/EnemyWaitState.hpp"
#include "game/levels/Enemies/States/HeadshotEnemyState.hpp"
#include "game/levels/Enemies/States/RagdollEnemyState.hpp"
#include "game/levels/Managers/GameManager.hpp"
#include "game/levels/Managers/PlatformsManager.hpp"

namespace LevelGame::Enemies {

engine::Vector3 Enemy::AimPoint() const {
    if (engine::Entity* point = TruePosition.Get()) return point->transform().position();
    return transform().position();
}

void Enemy::SetBreakingHead(BreakingHead* head) { _breakingHead.Reset(head); }

BreakingHead* Enemy::breakingHead() const { return _breakingHead.Get(); }

void Enemy::RemoveFromPlatform() {
    // The level this enemy belongs to; outside a level, the one the game manager has built.
    Managers::PlatformsManager* platforms = GetComponentInParent<Managers::PlatformsManager>();
    if (!platforms)
        if (Managers::GameManager* manager = Managers::GameManager::Instance()) platforms = manager->PlatformsManager();
    if (platforms) platforms->RemoveEnemyFromList(*this);
}

void Enemy::PaintGray() {
    if (ColoringAtDeath* coloring = coloringAtDeath.Get()) coloring->PaintedGray();
}

void Enemy::Kill() {
    if (_isDead) return;
    // Set before the calls below, so that a second Kill, even one reached through them, returns at
    // once and the platform is told only once.
    _isDead = true;
    RemoveFromPlatform();
    PaintGray();
    if (auto* machine = stateMachine.Get()) machine->ChangeState(std::make_unique<States::EnemyDeadState>());
}

// Has no `_isDead` check of its own: the callers test it first. They must also call
// HeadShotReaction afterwards, since nothing here touches the state machine.
void Enemy::DieByHeadShot(const engine::Vector3& direction) {
    _isDead = true;
    RemoveFromPlatform();
    PaintGray();
    if (BreakingHead* head = _breakingHead.Get()) head->BreakHead(direction);
}

void Enemy::KnockDown() {
    auto* machine = stateMachine.Get();
    if (!machine) return;
    // An enemy that is getting up, reacting to a head shot or dead keeps its state; the hit has
    // then cost it only health.
    if (State == EnemyStates::Wait || State == EnemyStates::Walk || State == EnemyStates::Ragdoll)
        machine->ChangeState(std::make_unique<States::RagdollEnemyState>());
}

void Enemy::HeadShotReaction() {
    auto* machine = stateMachine.Get();
    if (!machine) return;
    switch (State) {
    case EnemyStates::Wait:
    case EnemyStates::Walk:
    case EnemyStates::GetUp: machine->ChangeState(std::make_unique<States::HeadshotEnemyState>()); break;
    case EnemyStates::Ragdoll:
    case EnemyStates::HeadShot:
        // With no health left, a body already down or in its reaction goes straight to the dead
        // state. From Wait, Walk or GetUp the reaction state comes first, whether or not the shot
        // killed.
        if (_isDead) machine->ChangeState(std::make_unique<States::EnemyDeadState>());
        else machine->ChangeState(std::make_unique<States::RagdollEnemyState>());
        break;
    case EnemyStates::Dead: break;
    }
}

// A plain enemy is knocked down but never killed by hits; only Kill ends it.
void Enemy::Damage(float damage) {
    if (_isDead) return;
    health -= damage;
    KnockDown();
}

void Enemy::HeadShoot(float damage, const engine::Vector3& direction) {
    if (_isDead) return;
    health -= damage;
    if (health <= 0.0f) DieByHeadShot(direction);
    HeadShotReaction();
}

// Asks for no new state itself: it wakes the puppet, lets the movement run and fires the walk
// trigger.
void Enemy::Activate() {
    _isActive = true;
    if (engine::Puppet* puppet = Puppet.Get()) puppet->SetMode(engine::PuppetMode::Active);
    if (EnemyMovement* movement = enemyMovement.Get()) movement->Run();
    if (EnemyAnimation* animation = enemyAnimation.Get()) animation->Move();
}

void Enemy::Deactivate() {
    _isActive = false;
    if (EnemyMovement* movement = enemyMovement.Get()) movement->Stop();
    // A dead body stays dead: waiting would lift it out of its Dead state.
    if (_isDead) return;
    if (auto* machine = stateMachine.Get()) machine->ChangeState(std::make_unique<States::EnemyWaitState>());
}

void Enemy::RipedOffPart(BodyParts bodyPart) {
    if (_isDead) return;
    // Starting from 3, losing the left leg leaves 1, losing the right leaves 2, and losing both
    // leaves 0. Each leg may be reported only once: the right one taken off twice would give 1,
    // which stands for a right leg still on.
    if (bodyPart == BodyParts::LeftLeg) _legs -= 2;
    else if (bodyPart == BodyParts::RightLeg) _legs -= 1;
    if (EnemyAnimation* animation = enemyAnimation.Get()) animation->SetLegs(_legs);
}

} // namespace LevelGame::Enemies
