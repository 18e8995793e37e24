#pragma once
#include <array>

#include "engine/anim/ProceduralPose.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

class Entity;
class Transform;

// The part transforms of a humanoid and their rest placement, so that poses apply on top of the
// rest pose. Parts are held weakly: a part that was destroyed (a torn-off limb) is skipped.
class HumanoidRig {
    std::array<Ref<Entity>, HumanBoneCount> _bones;
    std::array<Quaternion, HumanBoneCount>  _restRotations;
    Vector3                                 _hipsRestPosition;

public:
    HumanoidRig() { _restRotations.fill(Quaternion::identity); }

    // Finds each bone by its BoneName anywhere under `root` (the first met, depth first); the rest
    // pose is what the parts hold now. Bones it cannot find stay unbound.
    static HumanoidRig Find(Transform& root);
    // Binds one bone, taking its current local placement as the rest pose.
    void Bind(HumanBone bone, Transform& part);

    Transform* bone(HumanBone bone) const; // null when unbound or destroyed
    int        boundCount() const;

    // Each live bone's local rotation becomes rest × pose; the hips move to rest + HipsOffset.
    void Apply(const Pose& pose) const;
};

} // namespace engine
