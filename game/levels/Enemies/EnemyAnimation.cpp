/*
 * Passes requests on to the animator and does nothing, or returns zero or false, when there is
 * none. Only ChangeAnimation remembers its last trigger; Move and HeadShoot fire every time and
 * leave that memory as it was.
 */
#include "game/levels/Enemies/EnemyAnimation.hpp"

#include "engine/anim/Animator.hpp"
#include "game/levels/Enemies/EnemyAnimations.hpp"

namespace LevelGame::Enemies {

EnemyAnimation::EnemyAnimation()
    : _legs(engine::Animator::StringToHash("Legs")), _headshot(engine::Animator::StringToHash(EnemyAnimations::Headshot)) {}

void EnemyAnimation::Move() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(_walk);
}

void EnemyAnimation::Dead() {
    Check = false;
    if (engine::Animator* a = animator.Get()) a->SetEnabled(false);
}

void EnemyAnimation::ChangeAnimation(const std::string& newAnimation) {
    if (newAnimation == _currentAnimation) return;
    if (engine::Animator* a = animator.Get()) a->SetTrigger(newAnimation);
    // Remembered even without an animator, so asking for the same name again later fires nothing.
    _currentAnimation = newAnimation;
}

float EnemyAnimation::CurrentAnimationTime() const {
    const engine::Animator* a = animator.Get();
    // The length of the state playing on layer 0, not the time already spent in it.
    return a ? a->GetCurrentStateInfo(0).length() : 0.0f;
}

void EnemyAnimation::SetLegs(int legs) {
    if (engine::Animator* a = animator.Get()) a->SetFloat(_legs, static_cast<float>(legs));
}

void EnemyAnimation::HeadShoot() {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(_headshot);
}

bool EnemyAnimation::StartWalking() const {
    const engine::Animator* a = animator.Get();
    return a && a->controller() && a->IsCurrentState(0, _walk);
}

} // namespace LevelGame::Enemies
