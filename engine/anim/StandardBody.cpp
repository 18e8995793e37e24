/*
 * Finds how low a posed standard humanoid reaches and shifts the pose so that this point sits at a
 * set clearance. Lowest walks the skeleton from the pelvis outwards, multiplying each bone's
 * rotation onto its parent's, and takes the minimum over boxes for the pelvis and torso, a sphere
 * for the head and capsules for the limbs. Grounded turns that height into a new vertical hips
 * offset.
 */
#include "engine/anim/StandardBody.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// PuppetBuilder's default proportions, in units.
constexpr float PelvisHalf[3]  = {0.15f, 0.10f, 0.10f};
constexpr float SpineUp        = 0.10f; // pelvis bone to torso bone
constexpr float TorsoHalf[3]   = {0.18f, 0.225f, 0.10f};
constexpr float NeckUp         = 0.45f; // torso bone to head bone
constexpr float HeadCentreUp   = 0.13f;
constexpr float HeadRadius     = 0.11f;
constexpr float ShoulderX      = 0.25f;
constexpr float ShoulderUp     = 0.40f; // from the torso bone
constexpr float ArmSegment     = 0.30f;
constexpr float ArmRadius      = 0.05f;
constexpr float HipX           = 0.08f;
constexpr float HipDown        = 0.10f; // from the pelvis bone
constexpr float LegSegment     = 0.45f;
constexpr float LegRadius      = 0.07f;

float BoxBottom(const Vector3& centre, const Quaternion& rotation, const float (&half)[3], float size) {
    float lowest = centre.y;
    const Vector3 x = rotation * Vector3(half[0] * size, 0, 0), y = rotation * Vector3(0, half[1] * size, 0),
                  z = rotation * Vector3(0, 0, half[2] * size);
    // The lowest corner lies below the centre by the sum of the three half-axes' vertical parts,
    // whichever way each points, so the eight corners need not be tested one by one.
    lowest -= std::fabs(x.y) + std::fabs(y.y) + std::fabs(z.y);
    return lowest;
}

// A capsule hanging from `top` along the rotation's down, caps included in its length.
float CapsuleBottom(const Vector3& top, const Quaternion& rotation, float length, float radius, Vector3& end) {
    const Vector3 down = rotation * Vector3::down;
    end                = top + down * length;
    // The cap centres sit one radius in from each end. Hanging straight down from 0, a 0.45 leg
    // segment with radius 0.07 has its lower centre at -0.38 and its bottom at -0.45; lying level,
    // its bottom is at -0.07.
    const float inner  = std::min(top.y + down.y * radius, end.y - down.y * radius);
    return inner - radius;
}

} // namespace

float StandardBody::Lowest(const Pose& pose, float size, unsigned skip) {
    using B                  = HumanBone;
    const Quaternion hips    = pose[B::Hips];
    // The pose's offset is added as it stands, while the body's own measures are scaled by size.
    const Vector3    pelvis  = Vector3(0.0f, StandardBody::HipsHeight * size, 0.0f) + pose.HipsOffset;
    const Quaternion torsoRotation = hips * pose[B::Spine];
    const Vector3    torso   = pelvis + hips * Vector3(0.0f, SpineUp * size, 0.0f);
    float            lowest  = BoxBottom(pelvis, hips, PelvisHalf, size);
    lowest = std::min(lowest, BoxBottom(torso + torsoRotation * Vector3(0.0f, TorsoHalf[1] * size, 0.0f), torsoRotation, TorsoHalf, size));
    const Quaternion headRotation = torsoRotation * pose[B::Head];
    const Vector3    head = torso + torsoRotation * Vector3(0.0f, NeckUp * size, 0.0f) + headRotation * Vector3(0.0f, HeadCentreUp * size, 0.0f);
    lowest = std::min(lowest, head.y - HeadRadius * size);

    struct Limb {
        B     Upper, Lower;
        float Side;
        bool  Arm;
        bool  Skipped;
    };
    const Limb limbs[] = {{B::LeftUpperArm, B::LeftLowerArm, -1.0f, true, false},
                          {B::RightUpperArm, B::RightLowerArm, 1.0f, true, false},
                          {B::LeftUpperLeg, B::LeftLowerLeg, -1.0f, false, (skip & LeftLeg) != 0},
                          {B::RightUpperLeg, B::RightLowerLeg, 1.0f, false, (skip & RightLeg) != 0}};
    for (const Limb& limb : limbs) {
        if (limb.Skipped) continue;
        const float      segment = (limb.Arm ? ArmSegment : LegSegment) * size;
        const float      radius  = (limb.Arm ? ArmRadius : LegRadius) * size;
        // Arms follow the spine's turn as well as the hips', legs the hips' alone.
        const Quaternion holder  = limb.Arm ? torsoRotation : hips;
        const Vector3    top     = limb.Arm ? torso + holder * Vector3(limb.Side * ShoulderX * size, ShoulderUp * size, 0.0f)
                                            : pelvis + holder * Vector3(limb.Side * HipX * size, -HipDown * size, 0.0f);
        const Quaternion upper   = holder * pose[limb.Upper];
        Vector3          joint;
        // This call fills in joint, the elbow or knee that the lower segment hangs from, so it has
        // to come before the next one.
        lowest = std::min(lowest, CapsuleBottom(top, upper, segment, radius, joint));
        Vector3 tip;
        lowest = std::min(lowest, CapsuleBottom(joint, upper * pose[limb.Lower], segment, radius, tip));
    }
    return lowest;
}

Pose StandardBody::Grounded(Pose pose, float size, unsigned skip) {
    pose.HipsOffset.y = 0.0f;
    // Moving the hips moves the whole body equally, so one subtraction is enough. The old height
    // is cleared first because Lowest would otherwise count it in. A lowest point of -0.2 gives an
    // offset of the scaled clearance plus 0.2.
    pose.HipsOffset.y = Clearance * size - Lowest(pose, size, skip);
    // A result that is not finite leaves the hips at their rest height.
    if (!std::isfinite(pose.HipsOffset.y)) pose.HipsOffset.y = 0.0f;
    return pose;
}

} // namespace engine
