/*
 * Turns the animator's current state into a PoseChoice and poses the rig from it. Choose does the
 * reading and stores its result in _choice; LateUpdate and Refresh then apply it. While deferred,
 * LateUpdate still renews the choice, so that ending the deferral can pose the bones at once from
 * the latest one.
 */
#include "engine/anim/PoseDriver.hpp"

#include <utility>

#include "engine/anim/Animator.hpp"

namespace engine {

PoseDriver::PoseDriver(Animator& animator, HumanoidRig rig, std::vector<PoseBinding> bindings, int layer) {
    Setup(animator, std::move(rig), std::move(bindings), layer);
}

void PoseDriver::Setup(Animator& animator, HumanoidRig rig, std::vector<PoseBinding> bindings, int layer) {
    _animator  = Ref<Animator>(animator);
    _rig       = std::move(rig);
    _bindings  = std::move(bindings);
    _layer           = layer;
    // _binding indexes the old list, so the remembered state is dropped to make the next Choose
    // search the new one.
    _boundController = nullptr;
    _boundState      = nullptr;
}

// On false the previous choice is left untouched, which is what keeps the last pose on the bones.
bool PoseDriver::Choose() const {
    Animator* animator = _animator.Get();
    if (!animator || !animator->isActiveAndEnabled() || !animator->controller()) return false;
    // ProceduralPose::Choose, with the binding of the state kept.
    const AnimatorState* state = nullptr;
    float                time  = 0.0f;
    if (!animator->CurrentState(_layer, state, time)) {
        _choice = {PoseMotion::Idle, 0.0f, true, 1.0f};
    } else {
        // States are compared by address, not by name. A state without a binding is remembered
        // too, as -1, and is not searched for again while it lasts.
        if (state != _boundState || animator->controller() != _boundController) {
            _boundController = animator->controller();
            _boundState      = state;
            _binding         = -1;
            // The first binding that matches wins; later ones for the same state are ignored.
            for (std::size_t i = 0; i < _bindings.size() && _binding < 0; ++i)
                if (animator->IsCurrentState(_layer, _bindings[i].State)) _binding = static_cast<int>(i);
        }
        if (_binding >= 0) {
            const PoseBinding& b = _bindings[static_cast<std::size_t>(_binding)];
            _choice              = {b.Motion, time, state->Loop, b.Amount};
        } else {
            // A state without a binding idles on its own time, looping whatever its Loop says.
            _choice = {PoseMotion::Idle, time, true, 1.0f};
        }
    }
    _chosen = true;
    return true;
}

void PoseDriver::LateUpdate() {
    // Choose has to stand first: behind the deferred test it would be skipped and the choice would
    // go stale.
    if (Choose() && !_deferred) PoseFor(_choice);
}

void PoseDriver::Refresh() const {
    if (Choose()) PoseFor(_choice);
}

void PoseDriver::SetDeferred(bool deferred) {
    if (_deferred == deferred) return;
    _deferred = deferred;
    // Without a choice yet there is nothing to apply, and the bones stay as they are.
    if (!deferred && _chosen) PoseFor(_choice);
}

bool PoseDriver::CurrentChoice(PoseChoice& choice) const {
    if (!_chosen) return false;
    choice = _choice;
    return true;
}

} // namespace engine
