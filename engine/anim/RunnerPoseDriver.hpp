#pragma once
#include <vector>

#include "engine/anim/HumanoidRig.hpp"
#include "engine/anim/RunnerPoses.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

class Animator;

// Poses a humanoid rig with the runner motions from what an animator plays, every LateUpdate. The
// animator's transitions are instant; the driver blends from the pose it last showed over a short
// time, so a landing or a stop does not snap. Does nothing once the animator is gone or disabled.
class RunnerPoseDriver : public Component {
    Ref<Animator>                  _animator;
    HumanoidRig                    _rig;
    std::vector<RunnerPoseBinding> _bindings;
    float                          _blendSeconds = 0.12f;
    const void*                    _state        = nullptr; // the state shown last, by identity
    Pose                           _shown;
    Pose                           _from;
    float                          _blend = 1.0f; // 0..1 from _from to the state's own pose

protected:
    void LateUpdate() override;

public:
    RunnerPoseDriver() = default;
    void Setup(Animator& animator, HumanoidRig rig, std::vector<RunnerPoseBinding> bindings);
    void SetBlendSeconds(float seconds) { _blendSeconds = seconds; }

    const HumanoidRig& rig() const { return _rig; }
    // The pose applied last.
    const Pose& shownPose() const { return _shown; }
    // Applies the current pose now without blending (for a first pose at creation).
    void Refresh();

    // The animator's current motion, unblended.
    static Pose Target(const Animator& animator, const std::vector<RunnerPoseBinding>& bindings);
    static Pose Blend(const Pose& from, const Pose& to, float t);

private:
    void Show(float deltaTime);
};

} // namespace engine
