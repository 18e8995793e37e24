/*
 * Computes a pose from the animator's state on layer 0 and applies it to the rig after the frame's
 * updates. SetParts must supply the animator first; without one, or without a controller,
 * CurrentPose returns a default pose.
 */
#include "game/levels/Enemies/EnemyPose.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/LegGait.hpp"
#include "engine/physics/Puppet.hpp"
#include "game/levels/Enemies/EnemyAnimations.hpp"

namespace LevelGame::Enemies {

void EnemyPose::SetParts(engine::Animator& animator, engine::Puppet* puppet, engine::HumanoidRig rig,
                         std::vector<engine::PoseBinding> bindings, float size) {
    _animator.Reset(&animator);
    _puppet.Reset(puppet);
    _rig      = std::move(rig);
    _bindings = std::move(bindings);
    _size     = size;
}

engine::PoseMotion EnemyPose::GaitMotion(float legs) { return engine::MotionOf(engine::GaitForLegs(legs)); }

engine::Pose EnemyPose::CurrentPose() const {
    const engine::Animator* animator = _animator.Get();
    if (!animator || !animator->controller()) return engine::Pose();
    const engine::AnimatorState* state = nullptr;
    float                        time  = 0.0f;
    // The walk is handled apart from the bindings because its motion depends on "Legs" and not on
    // the state alone.
    if (animator->CurrentState(0, state, time) && state && state->Name == EnemyAnimations::Walk)
    {
        const engine::PoseMotion gait = GaitMotion(animator->GetFloat("Legs"));
        // Only the two-legged walk passes 1; the other gaits pass the body's own size.
        return engine::ProceduralPose::Evaluate(gait, time, true, gait == engine::PoseMotion::Walk ? 1.0f : _size);
    }
    return engine::ProceduralPose::For(*animator, 0, _bindings);
}

// Skips the checks LateUpdate makes, so it poses even a body with a disabled animator or a dead
// puppet.
void EnemyPose::Refresh() const { _rig.Apply(CurrentPose()); }

void EnemyPose::LateUpdate() {
    const engine::Animator* animator = _animator.Get();
    if (!animator || !animator->isActiveAndEnabled()) return;
    if (const engine::Puppet* puppet = _puppet.Get(); puppet && puppet->state() == engine::PuppetState::Dead) return;
    Refresh();
}

} // namespace LevelGame::Enemies
