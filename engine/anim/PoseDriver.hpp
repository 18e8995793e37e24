#pragma once
#include <vector>

#include "engine/anim/HumanoidRig.hpp"
#include "engine/anim/ProceduralPose.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

class Animator;

// Poses a humanoid rig from what an animator plays: every LateUpdate (after the animators have
// advanced) it applies ProceduralPose::For(animator, layer, bindings). Does nothing once the
// animator is gone or disabled, leaving the last pose.
class PoseDriver : public Component {
    Ref<Animator>            _animator;
    HumanoidRig              _rig;
    std::vector<PoseBinding> _bindings;
    int                      _layer = 0;

protected:
    void LateUpdate() override;

public:
    PoseDriver() = default;
    PoseDriver(Animator& animator, HumanoidRig rig, std::vector<PoseBinding> bindings, int layer = 0);

    void Setup(Animator& animator, HumanoidRig rig, std::vector<PoseBinding> bindings, int layer = 0);
    const HumanoidRig& rig() const { return _rig; }
    // Applies the current pose now, outside the frame (for a first pose at creation).
    void Refresh() const;
};

} // namespace engine
