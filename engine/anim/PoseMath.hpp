#pragma once
#include <cmath>
#include <utility>

#include "engine/anim/ProceduralPose.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Quaternion.hpp"

// Small helpers the procedural poses are written with; for the pose sources only.
namespace engine::posemath {

inline constexpr float TwoPi = Mathf::PI * 2.0f;

// Turns about one axis, as Quaternion::Euler would make them.
inline Quaternion Pitch(float degrees) {
    if (degrees == 0.0f) return Quaternion::identity;
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    return {std::sin(half), 0.0f, 0.0f, std::cos(half)};
}
inline Quaternion Yaw(float degrees) {
    if (degrees == 0.0f) return Quaternion::identity;
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    return {0.0f, std::sin(half), 0.0f, std::cos(half)};
}
// Positive swings a hanging limb out to the right (+x).
inline Quaternion Roll(float degrees) {
    if (degrees == 0.0f) return Quaternion::identity;
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    return {0.0f, 0.0f, std::sin(half), std::cos(half)};
}

inline float Smooth(float t) { return Mathf::SmoothStep(0.0f, 1.0f, t); }

// Progress through [from, to] as 0..1.
inline float Span(float t, float from, float to) { return Mathf::Clamp01((t - from) / (to - from)); }

inline float Fraction(float t) { return t - std::floor(t); }

// The same pose done by the other side: left and right bones swap, turns mirror across the body's midplane.
inline Pose Mirrored(const Pose& pose) {
    const auto mirror = [](const Quaternion& q) { return Quaternion(q.x, -q.y, -q.z, q.w); };
    Pose out;
    for (int i = 0; i < HumanBoneCount; ++i) out.Rotations[static_cast<std::size_t>(i)] = mirror(pose.Rotations[static_cast<std::size_t>(i)]);
    const std::pair<HumanBone, HumanBone> sides[] = {{HumanBone::LeftUpperArm, HumanBone::RightUpperArm},
                                                     {HumanBone::LeftLowerArm, HumanBone::RightLowerArm},
                                                     {HumanBone::LeftUpperLeg, HumanBone::RightUpperLeg},
                                                     {HumanBone::LeftLowerLeg, HumanBone::RightLowerLeg}};
    for (const auto& [left, right] : sides) std::swap(out[left], out[right]);
    out.HipsOffset = Vector3(-pose.HipsOffset.x, pose.HipsOffset.y, pose.HipsOffset.z);
    return out;
}

} // namespace engine::posemath
