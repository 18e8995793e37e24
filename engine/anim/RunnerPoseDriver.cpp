/*
 * Shows an animator's current runner motion on a rig, easing from the last shown pose when the
 * state changes. LateUpdate and Refresh both go through Show, which works out the target, advances
 * the blend and applies the mix. Setup must come first to supply the animator, rig and bindings.
 */
#include "engine/anim/RunnerPoseDriver.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Time.hpp"
#include "engine/math/Mathf.hpp"

namespace engine {

void RunnerPoseDriver::Setup(Animator& animator, HumanoidRig rig, std::vector<RunnerPoseBinding> bindings) {
    _animator = Ref<Animator>(animator);
    _rig      = std::move(rig);
    _bindings = std::move(bindings);
    // A null _state means nothing has been shown yet, so the first state appears at full weight
    // instead of blending from an unset pose.
    _state    = nullptr;
    _blend    = 1.0f;
}

void RunnerPoseDriver::LateUpdate() { Show(Time::deltaTime()); }

void RunnerPoseDriver::Refresh() {
    _blend = 1.0f;
    Show(0.0f);
    _blend = 1.0f;
}

Pose RunnerPoseDriver::Target(const Animator& animator, const std::vector<RunnerPoseBinding>& bindings) {
    const AnimatorState* state = nullptr;
    float                time  = 0.0f;
    if (!animator.CurrentState(0, state, time)) return RunnerPoses::Ready(0.0f);
    for (const RunnerPoseBinding& b : bindings)
        if (animator.IsCurrentState(0, b.State)) return RunnerPoses::Evaluate(b.Motion, time, state->Loop, b.Amount);
    return RunnerPoses::Ready(time);
}

Pose RunnerPoseDriver::Blend(const Pose& from, const Pose& to, float t) {
    if (t >= 1.0f) return to;
    Pose p;
    for (int i = 0; i < HumanBoneCount; ++i)
        p.Rotations[static_cast<std::size_t>(i)] =
            Quaternion::Slerp(from.Rotations[static_cast<std::size_t>(i)], to.Rotations[static_cast<std::size_t>(i)], t);
    p.HipsOffset = Vector3::Lerp(from.HipsOffset, to.HipsOffset, t);
    return p;
}

void RunnerPoseDriver::Show(float deltaTime) {
    Animator* animator = _animator.Get();
    if (!animator || !animator->isActiveAndEnabled() || !animator->controller()) return;
    const AnimatorState* state = nullptr;
    float                time  = 0.0f;
    animator->CurrentState(0, state, time);
    if (state != _state) {
        if (_state) {
            // Starting from the shown pose, even halfway through another blend, keeps the body
            // from jumping.
            _from  = _shown;
            _blend = 0.0f;
        }
        _state = state;
    }
    const Pose target = Target(*animator, _bindings);
    // _blend grows linearly and the easing is applied to the weight alone: 0.03 s of 0.12 gives
    // 0.25, eased to about 0.16. A blend time of zero skips the division and shows the target at
    // once.
    _blend = _blendSeconds > 0.0f ? Mathf::Clamp01(_blend + deltaTime / _blendSeconds) : 1.0f;
    _shown = Blend(_from, target, Mathf::SmoothStep(0.0f, 1.0f, _blend));
    _rig.Apply(_shown);
}

} // namespace engine
