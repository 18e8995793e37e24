#include "engine/anim/PoseDriver.hpp"

#include "engine/anim/Animator.hpp"

namespace engine {

PoseDriver::PoseDriver(Animator& animator, HumanoidRig rig, std::vector<PoseBinding> bindings, int layer) {
    Setup(animator, std::move(rig), std::move(bindings), layer);
}

void PoseDriver::Setup(Animator& animator, HumanoidRig rig, std::vector<PoseBinding> bindings, int layer) {
    _animator = Ref<Animator>(animator);
    _rig      = std::move(rig);
    _bindings = std::move(bindings);
    _layer    = layer;
}

void PoseDriver::LateUpdate() { Refresh(); }

void PoseDriver::Refresh() const {
    Animator* animator = _animator.Get();
    if (!animator || !animator->isActiveAndEnabled() || !animator->controller()) return;
    _rig.Apply(ProceduralPose::For(*animator, _layer, _bindings));
}

} // namespace engine
