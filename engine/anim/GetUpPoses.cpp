#include "engine/anim/GetUpPoses.hpp"

#include <array>

#include "engine/anim/PoseMath.hpp"
#include "engine/anim/StandardBody.hpp"

namespace engine {
namespace {

using namespace posemath;
using B = HumanBone;

// One moment of a get-up, both sides alike: pitches in degrees, the hips' forward shift per unit of size.
struct Key {
    float Time;
    float Hips, Spine, Neck, Thigh, Knee, Arm, Elbow;
    float HipsZ;
};

// The hips start behind the root so that the feet, drawn in under the body, end under it.
constexpr std::array<Key, 6> FromBack = {{
    {0.00f, -90, 0, 15, 0, 0, 5, 0, -0.45f},       // lying on the back
    {0.12f, -72, 10, 15, -18, 0, 40, -110, -0.45f}, // elbows back
    {0.25f, -50, 20, 10, -40, 0, 55, 0, -0.45f},    // sitting, leaning on the hands
    {0.45f, -20, 20, 5, -80, 110, 45, 0, -0.32f},   // feet drawn in
    {0.65f, 25, 15, -15, -100, 115, -40, -30, -0.12f}, // squatting over the feet, arms forward
    {1.00f, 0, 0, 0, 0, 0, 0, 0, 0.0f},
}};

constexpr std::array<Key, 6> FromFront = {{
    {0.00f, 90, 0, -25, 0, 0, -5, 0, -0.30f},       // lying on the front, head raised
    {0.12f, 84, 0, -30, 0, 0, -30, -110, -0.30f},   // hands under the shoulders
    {0.25f, 66, 0, -40, 0, 0, -66, -10, -0.30f},    // pushed up, toes on the ground
    {0.40f, 70, 15, -40, -70, 90, -85, 0, -0.25f},  // hands and knees
    {0.62f, 20, 20, -15, -100, 115, -60, -30, -0.12f}, // squatting
    {1.00f, 0, 0, 0, 0, 0, 0, 0, 0.0f},
}};

template <std::size_t N>
Pose Play(const std::array<Key, N>& keys, float progress, float size) {
    const float t = Mathf::Clamp01(progress);
    std::size_t i = 0;
    while (i + 2 < N && t > keys[i + 1].Time) ++i;
    const Key&  a = keys[i];
    const Key&  b = keys[i + 1];
    const float u = Smooth(Span(t, a.Time, b.Time));
    const auto  at = [u](float from, float to) { return from + (to - from) * u; };

    Pose p;
    p[B::Hips]          = Pitch(at(a.Hips, b.Hips));
    p[B::Spine]         = Pitch(at(a.Spine, b.Spine));
    p[B::Head]          = Pitch(at(a.Neck, b.Neck));
    p[B::LeftUpperLeg]  = p[B::RightUpperLeg] = Pitch(at(a.Thigh, b.Thigh));
    p[B::LeftLowerLeg]  = p[B::RightLowerLeg] = Pitch(at(a.Knee, b.Knee));
    p[B::LeftUpperArm]  = p[B::RightUpperArm] = Pitch(at(a.Arm, b.Arm));
    p[B::LeftLowerArm]  = p[B::RightLowerArm] = Pitch(at(a.Elbow, b.Elbow));
    p.HipsOffset        = Vector3(0.0f, 0.0f, at(a.HipsZ, b.HipsZ) * size);
    if (t >= 1.0f) return Pose(); // exactly the rest pose, which the standing motions start from
    return StandardBody::Grounded(p, size);
}

} // namespace

Pose GetUpPoses::FaceUp(float progress, float size) { return Play(FromBack, progress, size); }

Pose GetUpPoses::FaceDown(float progress, float size) { return Play(FromFront, progress, size); }

Vector3 GetUpPoses::LyingHips(bool faceUp, float size) {
    const Pose lying = faceUp ? FaceUp(0.0f, size) : FaceDown(0.0f, size);
    return Vector3(0.0f, StandardBody::HipsHeight * size, 0.0f) + lying.HipsOffset;
}

} // namespace engine
