#include "engine/anim/RunnerPoses.hpp"

#include <cmath>

#include "engine/math/Mathf.hpp"

namespace engine {
namespace {

constexpr float TwoPi = Mathf::PI * 2.0f;

Quaternion Turn(float pitch, float yaw = 0.0f, float roll = 0.0f) { return Quaternion::Euler(pitch, yaw, roll); }

float Span(float t, float from, float to) { return Mathf::Clamp01((t - from) / (to - from)); }
float Smooth(float t) { return Mathf::SmoothStep(0.0f, 1.0f, t); }
float Fraction(float t) { return t - std::floor(t); }

// The weapon arm: upper arm forward and a little in, forearm bent up to level, so the hand sits in
// front of the chest where the weapon points along the body's heading.
void HoldWeapon(Pose& p, float raise) {
    p[HumanBone::RightUpperArm] = Turn(-55.0f - 20.0f * raise, 0.0f, 12.0f);
    p[HumanBone::RightLowerArm] = Turn(-35.0f + 10.0f * raise);
}

} // namespace

// Weapon up, the other hand on its grip, weight shifting a little.
Pose RunnerPoses::Ready(float phase) {
    const float breath = std::sin(TwoPi * phase);
    Pose        p;
    HoldWeapon(p, 1.0f);
    p[HumanBone::LeftUpperArm]  = Turn(-60.0f, 0.0f, -28.0f);
    p[HumanBone::LeftLowerArm]  = Turn(-45.0f);
    p[HumanBone::Spine]         = Turn(2.0f * breath + 4.0f);
    p[HumanBone::Head]          = Turn(-1.5f * breath - 4.0f);
    p[HumanBone::LeftUpperLeg]  = Turn(-6.0f, 0.0f, -4.0f);
    p[HumanBone::RightUpperLeg] = Turn(8.0f, 0.0f, 4.0f);
    p[HumanBone::LeftLowerLeg]  = Turn(10.0f);
    p[HumanBone::RightLowerLeg] = Turn(6.0f);
    p.HipsOffset                = Vector3(0.0f, -0.03f + 0.006f * breath, 0.0f);
    return p;
}

// Long strides, the trailing shin kicked up behind, the free arm pumping; the body leans into the run
// and bobs twice a cycle, highest while a foot pushes off.
Pose RunnerPoses::Run(float phase, float stride) {
    const float s = std::sin(TwoPi * phase);
    const float c = std::cos(TwoPi * phase);
    Pose        p;
    p[HumanBone::LeftUpperLeg]  = Turn(-45.0f * stride * s - 8.0f);
    p[HumanBone::RightUpperLeg] = Turn(45.0f * stride * s - 8.0f);
    p[HumanBone::LeftLowerLeg]  = Turn(20.0f + 75.0f * stride * Mathf::Max(0.0f, c));
    p[HumanBone::RightLowerLeg] = Turn(20.0f + 75.0f * stride * Mathf::Max(0.0f, -c));
    p[HumanBone::LeftUpperArm]  = Turn(40.0f * stride * s - 10.0f, 0.0f, -8.0f);
    p[HumanBone::LeftLowerArm]  = Turn(-75.0f);
    HoldWeapon(p, 0.4f);
    p[HumanBone::RightUpperArm] = p[HumanBone::RightUpperArm] * Turn(-6.0f * stride * s);
    p[HumanBone::Spine]         = Turn(14.0f, 8.0f * stride * s, 0.0f);
    p[HumanBone::Head]          = Turn(-10.0f, -6.0f * stride * s, 0.0f);
    p[HumanBone::Hips]          = Turn(0.0f, -10.0f * stride * s, 0.0f);
    p.HipsOffset                = Vector3(0.0f, 0.06f * stride * (std::abs(s) - 0.8f), 0.0f);
    return p;
}

// Crouch and spring, knees tucked and the free arm thrown up at the top, legs reaching down for the
// landing, a soft crouch on touching down.
Pose RunnerPoses::Jump(float progress) {
    const float t       = Mathf::Clamp01(progress);
    const float takeOff = std::sin(Mathf::PI * Span(t, 0.0f, 0.15f));
    const float landing = std::sin(Mathf::PI * Span(t, 0.85f, 1.0f));
    const float air     = Span(t, 0.1f, 0.9f);
    const float tuck    = std::sin(Mathf::PI * air);
    const float reach   = Smooth(Span(t, 0.55f, 0.85f)) * (1.0f - Span(t, 0.85f, 1.0f));
    const float crouch  = takeOff + 0.7f * landing;

    Pose p;
    const float thigh = -35.0f * crouch - 65.0f * tuck * (1.0f - reach) - 20.0f * reach;
    const float knee  = 60.0f * crouch + 95.0f * tuck * (1.0f - reach) + 15.0f * reach;
    p[HumanBone::LeftUpperLeg]  = Turn(thigh - 10.0f * tuck);
    p[HumanBone::RightUpperLeg] = Turn(thigh + 15.0f * tuck);
    p[HumanBone::LeftLowerLeg]  = Turn(knee);
    p[HumanBone::RightLowerLeg] = Turn(knee * 0.8f);
    p[HumanBone::LeftUpperArm]  = Turn(-150.0f * tuck + 20.0f * crouch, 0.0f, -25.0f * tuck);
    p[HumanBone::LeftLowerArm]  = Turn(-30.0f * tuck);
    HoldWeapon(p, 0.6f * (1.0f - crouch));
    p[HumanBone::Spine]         = Turn(20.0f * crouch - 8.0f * tuck);
    p[HumanBone::Head]          = Turn(-10.0f * crouch + 6.0f * tuck);
    p.HipsOffset                = Vector3(0.0f, -0.22f * crouch, 0.0f);
    return p;
}

// Both fists punching the air in turn, little hops, the head thrown back.
Pose RunnerPoses::Cheer(float phase, float bounce) {
    const float s   = std::sin(TwoPi * phase);
    const float hop = std::abs(std::sin(TwoPi * phase));
    Pose        p;
    p[HumanBone::LeftUpperArm]  = Turn(-165.0f + 20.0f * s, 0.0f, -20.0f);
    p[HumanBone::RightUpperArm] = Turn(-165.0f - 20.0f * s, 0.0f, 20.0f);
    p[HumanBone::LeftLowerArm]  = Turn(-25.0f - 25.0f * Mathf::Max(0.0f, -s));
    p[HumanBone::RightLowerArm] = Turn(-25.0f - 25.0f * Mathf::Max(0.0f, s));
    p[HumanBone::Spine]         = Turn(-8.0f, 0.0f, 4.0f * s);
    p[HumanBone::Head]          = Turn(-18.0f, 10.0f * s, 0.0f);
    const float knees           = 25.0f * (1.0f - hop) * bounce;
    p[HumanBone::LeftUpperLeg]  = Turn(-knees);
    p[HumanBone::RightUpperLeg] = Turn(-knees);
    p[HumanBone::LeftLowerLeg]  = Turn(knees * 1.6f);
    p[HumanBone::RightLowerLeg] = Turn(knees * 1.6f);
    p.HipsOffset                = Vector3(0.0f, bounce * (0.12f * hop - 0.06f), 0.0f);
    return p;
}

// Hit: a jolt back, then the knees give and the body folds forward, arms hanging loose. The sinking
// and tipping over of the whole body are the owner's to add; this is the slump inside it.
Pose RunnerPoses::Collapse(float progress) {
    const float t     = Mathf::Clamp01(progress);
    const float jolt  = std::sin(Mathf::PI * Span(t, 0.0f, 0.25f));
    const float slump = Smooth(Span(t, 0.15f, 0.9f));
    Pose        p;
    p[HumanBone::Spine]         = Turn(-15.0f * jolt + 40.0f * slump);
    p[HumanBone::Head]          = Turn(-20.0f * jolt + 35.0f * slump, 0.0f, 12.0f * slump);
    p[HumanBone::LeftUpperArm]  = Turn(-40.0f * jolt - 15.0f * slump, 0.0f, -25.0f * jolt - 10.0f * slump);
    p[HumanBone::RightUpperArm] = Turn(-60.0f * (1.0f - slump) - 20.0f * slump, 0.0f, 25.0f * jolt + 10.0f * slump);
    p[HumanBone::LeftLowerArm]  = Turn(-20.0f * slump);
    p[HumanBone::RightLowerArm] = Turn(-30.0f * (1.0f - slump) - 10.0f * slump);
    p[HumanBone::LeftUpperLeg]  = Turn(-70.0f * slump, 0.0f, -8.0f * slump);
    p[HumanBone::RightUpperLeg] = Turn(-55.0f * slump, 0.0f, 10.0f * slump);
    p[HumanBone::LeftLowerLeg]  = Turn(110.0f * slump);
    p[HumanBone::RightLowerLeg] = Turn(95.0f * slump);
    p.HipsOffset                = Vector3(0.0f, 0.04f * jolt - 0.42f * slump, -0.1f * slump);
    return p;
}

Pose RunnerPoses::Evaluate(RunnerMotion motion, float normalizedTime, bool loop, float amount) {
    if (!std::isfinite(normalizedTime)) normalizedTime = 0.0f;
    if (!std::isfinite(amount)) amount = 1.0f;
    const float t = loop ? Fraction(normalizedTime) : Mathf::Clamp01(normalizedTime);
    switch (motion) {
        case RunnerMotion::Ready: return Ready(t);
        case RunnerMotion::Run: return Run(t, amount);
        case RunnerMotion::Jump: return Jump(t);
        case RunnerMotion::Cheer: return Cheer(t, amount);
        case RunnerMotion::Collapse: return Collapse(t);
    }
    return Pose();
}

} // namespace engine
