#pragma once
#include <vector>

#include "engine/anim/HumanoidRig.hpp"
#include "engine/anim/ProceduralPose.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

class Animator;
struct AnimatorController;
struct AnimatorState;

// Poses a humanoid rig from what an animator plays: every LateUpdate (after the animators have
// advanced) it applies ProceduralPose::For(animator, layer, bindings). Does nothing once the
// animator is gone or disabled, leaving the last pose.
//
// Deferred (by whoever alone reads the bones for a while, such as a calm puppet), LateUpdate only notes
// what it would apply; the reader poses the bones with PoseFor when it needs them, and ends the deferral
// with SetDeferred(false), which applies the current pose.
class PoseDriver : public Component {
    Ref<Animator>            _animator;
    HumanoidRig              _rig;
    std::vector<PoseBinding> _bindings;
    int                      _layer = 0;
    mutable PoseChoice       _choice;          // what the bones hold, or would undeferred
    mutable bool             _chosen   = false;
    bool                     _deferred = false;
    // The binding of the state played at the last choice: a state keeps its binding, so that a choice
    // compares no names while the state lasts.
    mutable const AnimatorController* _boundController = nullptr;
    mutable const AnimatorState*      _boundState      = nullptr;
    mutable int                       _binding         = -1;

protected:
    void LateUpdate() override;

public:
    PoseDriver() = default;
    PoseDriver(Animator& animator, HumanoidRig rig, std::vector<PoseBinding> bindings, int layer = 0);

    void Setup(Animator& animator, HumanoidRig rig, std::vector<PoseBinding> bindings, int layer = 0);
    const HumanoidRig& rig() const { return _rig; }
    // Applies the current pose now, outside the frame (for a first pose at creation).
    void Refresh() const;

    bool deferred() const { return _deferred; }
    void SetDeferred(bool deferred);
    // The pose the bones hold (or would hold, deferred) now; false before the animator first played.
    bool CurrentChoice(PoseChoice& choice) const;
    // Poses the bones as `choice` gives, whether deferred or not.
    void PoseFor(const PoseChoice& choice) const { _rig.Apply(ProceduralPose::Evaluate(choice)); }
    const std::vector<PoseBinding>& bindings() const { return _bindings; }

private:
    bool Choose() const;
};

} // namespace engine
