/*
 * Pairs each humanoid bone with the part that plays it and binds the rig to that part's pose bone,
 * so the root must already hold the hierarchy PuppetBuilder makes.
 */
#include "engine/physics/PuppetRig.hpp"

#include <array>
#include <utility>

#include "engine/core/Entity.hpp"
#include "engine/physics/PuppetBuilder.hpp"

namespace engine {

HumanoidRig PuppetRig(Entity& root) {
    // A table longer than HumanBoneCount does not compile, but a shorter one does, its missing
    // pairs filled with zero values.
    constexpr std::array<std::pair<HumanBone, HumanPart>, HumanBoneCount> bones = {{
        {HumanBone::Hips, HumanPart::Pelvis},
        {HumanBone::Spine, HumanPart::Torso},
        {HumanBone::Head, HumanPart::Head},
        {HumanBone::LeftUpperArm, HumanPart::UpperArmLeft},
        {HumanBone::LeftLowerArm, HumanPart::LowerArmLeft},
        {HumanBone::RightUpperArm, HumanPart::UpperArmRight},
        {HumanBone::RightLowerArm, HumanPart::LowerArmRight},
        {HumanBone::LeftUpperLeg, HumanPart::UpperLegLeft},
        {HumanBone::LeftLowerLeg, HumanPart::LowerLegLeft},
        {HumanBone::RightUpperLeg, HumanPart::UpperLegRight},
        {HumanBone::RightLowerLeg, HumanPart::LowerLegRight},
    }};
    HumanoidRig rig;
    for (const auto& [bone, part] : bones) rig.Bind(bone, PuppetBuilder::Bone(root, part).transform());
    return rig;
}

} // namespace engine
