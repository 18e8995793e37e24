/*
 * Ties the bones of a humanoid to transforms and lays poses over them. Bind stores a part's
 * current placement as its rest, and Apply starts from that stored rest rather than from the
 * current rotation, so poses applied frame after frame do not add up. Binding therefore has to
 * happen while the parts stand in their rest pose.
 */
#include "engine/anim/HumanoidRig.hpp"

#include "engine/core/Entity.hpp"
#include "engine/core/Transform.hpp"

namespace engine {
namespace {

Transform* FindDeep(Transform& root, std::string_view name) {
    // A child's whole subtree is searched before its next sibling; the root itself is not tested.
    for (Transform* child : root.children()) {
        if (child->entity().name() == name) return child;
        if (Transform* found = FindDeep(*child, name)) return found;
    }
    return nullptr;
}

} // namespace

HumanoidRig HumanoidRig::Find(Transform& root) {
    HumanoidRig rig;
    for (int i = 0; i < HumanBoneCount; ++i) {
        const auto bone = static_cast<HumanBone>(i);
        if (Transform* part = FindDeep(root, BoneName(bone))) rig.Bind(bone, *part);
    }
    return rig;
}

void HumanoidRig::Bind(HumanBone bone, Transform& part) {
    const auto i      = static_cast<std::size_t>(bone);
    _bones[i]         = Ref<Entity>(part.entity());
    _restRotations[i] = part.localRotation();
    if (bone == HumanBone::Hips) _hipsRestPosition = part.localPosition();
}

Transform* HumanoidRig::bone(HumanBone bone) const {
    Entity* e = _bones[static_cast<std::size_t>(bone)].Get();
    return e ? &e->transform() : nullptr;
}

int HumanoidRig::boundCount() const {
    int count = 0;
    for (const Ref<Entity>& b : _bones)
        if (b) ++count;
    return count;
}

void HumanoidRig::Apply(const Pose& pose) const {
    for (int i = 0; i < HumanBoneCount; ++i) {
        const auto bone = static_cast<HumanBone>(i);
        Transform* part = this->bone(bone);
        if (!part) continue;
        // With the rest on the left, the pose turns the part about its own rest axes, and an
        // identity pose gives the rest rotation back.
        part->SetLocalRotation(_restRotations[static_cast<std::size_t>(i)] * pose[bone]);
        // Only the hips are moved; other parts keep whatever local position they have.
        if (bone == HumanBone::Hips) part->SetLocalPosition(_hipsRestPosition + pose.HipsOffset);
    }
}

} // namespace engine
