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
    _layer     = layer;
}

bool PoseDriver::Choose() const {
    Animator* animator = _animator.Get();
    if (!animator || !animator->isActiveAndEnabled() || !animator->controller()) return false;
    _choice = ProceduralPose::Choose(*animator, _layer, _bindings);
    _chosen = true;
    return true;
}

void PoseDriver::LateUpdate() {
    if (Choose() && !_deferred) PoseFor(_choice);
}

void PoseDriver::Refresh() const {
    if (Choose()) PoseFor(_choice);
}

void PoseDriver::SetDeferred(bool deferred) {
    if (_deferred == deferred) return;
    _deferred = deferred;
    if (!deferred && _chosen) PoseFor(_choice);
}

bool PoseDriver::CurrentChoice(PoseChoice& choice) const {
    if (!_chosen) return false;
    choice = _choice;
    return true;
}

} // namespace engine
