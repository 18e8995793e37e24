/*
 * Computes humanoid poses straight from a time value: sines and eased spans of it become bone
 * angles in degrees and an offset of the hips, and a bone that a motion does not set keeps its
 * rest rotation. For asks Choose which motion an animator layer's state is bound to, then Evaluate
 * brings the time into range and picks the motion, here or in the injured-gait, get-up and
 * standing classes. The code here keeps no state between calls.
 */
#include "engine/anim/ProceduralPose.hpp"

#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/anim/GetUpPoses.hpp"
#include "engine/anim/InjuredGaitPoses.hpp"
#include "engine/anim/PoseMath.hpp"
#include "engine/anim/StandingPoses.hpp"
#include "engine/math/Mathf.hpp"

namespace engine {

using namespace posemath;

// A new bone needs a case here as well as a larger HumanBoneCount, which sizes the array Pose
// indexes by bone. A value with no case gives an empty name.
std::string_view BoneName(HumanBone bone) {
    switch (bone) {
        case HumanBone::Hips: return "Hips";
        case HumanBone::Spine: return "Spine";
        case HumanBone::Head: return "Head";
        case HumanBone::LeftUpperArm: return "LeftUpperArm";
        case HumanBone::LeftLowerArm: return "LeftLowerArm";
        case HumanBone::RightUpperArm: return "RightUpperArm";
        case HumanBone::RightLowerArm: return "RightLowerArm";
        case HumanBone::LeftUpperLeg: return "LeftUpperLeg";
        case HumanBone::LeftLowerLeg: return "LeftLowerLeg";
        case HumanBone::RightUpperLeg: return "RightUpperLeg";
        case HumanBone::RightLowerLeg: return "RightLowerLeg";
    }
    return "";
}

Pose ProceduralPose::Idle(float phase) {
    const float breath = std::sin(TwoPi * phase);
    Pose        p;
    p[HumanBone::Spine] = Pitch(1.5f * breath);
    // The head rides on the spine, so its counter-turn cancels most of the breath: 1.5 - 1.0
    // leaves it nodding by half a degree.
    p[HumanBone::Head]  = Pitch(-1.0f * breath);
    p.HipsOffset        = Vector3(0.0f, 0.005f * breath, 0.0f);
    return p;
}

// Legs swing opposite each other with the arms countering them; a knee bends while its leg swings
// forward; the hips are highest when the legs pass each other.
Pose ProceduralPose::Walk(float phase, float stride) {
    // At phase 0.25 s is 1 and c is 0: with stride 1 the left thigh is 30 degrees forward and the
    // right 30 back. A thigh moves forward fastest where c (or -c for the right) peaks, so that
    // value bends the knee of the leg coming through, and Max keeps the other knee straight.
    const float s = std::sin(TwoPi * phase);
    const float c = std::cos(TwoPi * phase);
    Pose        p;
    p[HumanBone::LeftUpperLeg]  = Pitch(-30.0f * stride * s);
    p[HumanBone::RightUpperLeg] = Pitch(30.0f * stride * s);
    p[HumanBone::LeftLowerLeg]  = Pitch(40.0f * stride * Mathf::Max(0.0f, c));
    p[HumanBone::RightLowerLeg] = Pitch(40.0f * stride * Mathf::Max(0.0f, -c));
    p[HumanBone::LeftUpperArm]  = Pitch(25.0f * stride * s);
    p[HumanBone::RightUpperArm] = Pitch(-25.0f * stride * s);
    p[HumanBone::LeftLowerArm]  = Pitch(-15.0f * stride);
    p[HumanBone::RightLowerArm] = Pitch(-15.0f * stride);
    p[HumanBone::Spine]         = Yaw(6.0f * stride * s);
    p[HumanBone::Hips]          = Yaw(-4.0f * stride * s);
    p.HipsOffset                = Vector3(0.0f, 0.03f * stride * (std::abs(c) - 1.0f), 0.0f);
    return p;
}

// Wind up (raise the right arm, turn the chest back), strike (swing it down across, chest forward),
// recover to rest.
Pose ProceduralPose::AttackSwing(float progress) {
    const float t        = Mathf::Clamp01(progress);
    const float windUp   = Smooth(Span(t, 0.0f, 0.35f));
    const float strike   = Span(t, 0.35f, 0.55f) * Span(t, 0.35f, 0.55f); // accelerating
    const float recovery = Smooth(Span(t, 0.55f, 1.0f));

    // Each stage adds to the one before: at full wind-up the arm is at -150, at the end of the
    // strike at -150 + 180 = 30. The shared factor (1 - recovery) then fades the angles to zero,
    // which brings the body back to its rest pose.
    const float arm   = (-150.0f * windUp + 180.0f * strike) * (1.0f - recovery);
    const float elbow = (-40.0f * windUp + 40.0f * strike) * (1.0f - recovery);
    const float twist = (20.0f * windUp - 45.0f * strike) * (1.0f - recovery);
    const float lean  = 12.0f * strike * (1.0f - recovery);
    Pose        p;
    p[HumanBone::RightUpperArm] = Pitch(arm);
    p[HumanBone::RightLowerArm] = Pitch(elbow);
    p[HumanBone::LeftUpperArm]  = Pitch(15.0f * strike * (1.0f - recovery));
    p[HumanBone::Spine]         = Yaw(twist) * Pitch(lean);
    return p;
}

// Crouch, take off, tuck in the air, land in a lighter crouch, stand.
Pose ProceduralPose::Hop(float progress, float height) {
    const float t      = Mathf::Clamp01(progress);
    const float crouch = std::sin(Mathf::PI * Span(t, 0.0f, 0.2f)) + 0.6f * std::sin(Mathf::PI * Span(t, 0.8f, 1.0f));
    const float air    = Span(t, 0.2f, 0.8f);
    // A parabola that is 0 at both ends of the flight and 1 in its middle, so height is the peak
    // lift: at t = 0.5 air is 0.5 and 4 * 0.5 * 0.5 = 1. The range test holds the lift at exactly
    // zero while the feet are down.
    const float lift   = (t > 0.2f && t < 0.8f) ? 4.0f * air * (1.0f - air) : 0.0f;
    const float tuck   = std::sin(Mathf::PI * air) * ((t > 0.2f && t < 0.8f) ? 1.0f : 0.0f);

    Pose p;
    const float thigh = -40.0f * crouch - 30.0f * tuck;
    const float knee  = 70.0f * crouch + 50.0f * tuck;
    p[HumanBone::LeftUpperLeg]  = Pitch(thigh);
    p[HumanBone::RightUpperLeg] = Pitch(thigh);
    p[HumanBone::LeftLowerLeg]  = Pitch(knee);
    p[HumanBone::RightLowerLeg] = Pitch(knee);
    p[HumanBone::LeftUpperArm]  = Pitch(-60.0f * tuck);
    p[HumanBone::RightUpperArm] = Pitch(-60.0f * tuck);
    p[HumanBone::Spine]         = Pitch(15.0f * crouch);
    p.HipsOffset                = Vector3(0.0f, height * lift - 0.1f * crouch, 0.0f);
    return p;
}

// Body tipped forward and low, head raised to look ahead, arms and legs paddling in turn.
Pose ProceduralPose::Crawl(float phase) {
    const float s = std::sin(TwoPi * phase);
    const float c = std::cos(TwoPi * phase);
    Pose        p;
    p[HumanBone::Hips]          = Pitch(70.0f);
    p[HumanBone::Head]          = Pitch(-55.0f);
    // The arms hang from a body pitched 70 degrees, so -70 brings them back to vertical and the 25
    // swings them about it. The thighs take the opposite sign of s, so an arm reaches forward
    // together with the leg of the other side.
    p[HumanBone::LeftUpperArm]  = Pitch(-70.0f - 25.0f * s);
    p[HumanBone::RightUpperArm] = Pitch(-70.0f + 25.0f * s);
    p[HumanBone::LeftLowerArm]  = Pitch(-20.0f * Mathf::Max(0.0f, c));
    p[HumanBone::RightLowerArm] = Pitch(-20.0f * Mathf::Max(0.0f, -c));
    p[HumanBone::LeftUpperLeg]  = Pitch(-60.0f + 20.0f * s);
    p[HumanBone::RightUpperLeg] = Pitch(-60.0f - 20.0f * s);
    p[HumanBone::LeftLowerLeg]  = Pitch(80.0f);
    p[HumanBone::RightLowerLeg] = Pitch(80.0f);
    p.HipsOffset                = Vector3(0.0f, -0.5f + 0.02f * std::abs(s), 0.0f);
    return p;
}

Pose ProceduralPose::Evaluate(PoseMotion motion, float normalizedTime, bool loop, float amount) {
    // A NaN or infinite time would pass through the sines into the rotations, so it is replaced by
    // the start of the motion.
    if (!std::isfinite(normalizedTime)) normalizedTime = 0.0f;
    const float t = loop ? Fraction(normalizedTime) : Mathf::Clamp01(normalizedTime);
    switch (motion) {
        case PoseMotion::Idle: return Idle(t);
        case PoseMotion::Walk: return Walk(t, amount);
        case PoseMotion::AttackSwing: return AttackSwing(t);
        case PoseMotion::Hop: return Hop(t, 0.3f * amount);
        case PoseMotion::Crawl: return Crawl(t);
        case PoseMotion::HopOnLeftLeg: return InjuredGaitPoses::HopOnLeftLeg(t, amount);
        case PoseMotion::HopOnRightLeg: return InjuredGaitPoses::HopOnRightLeg(t, amount);
        case PoseMotion::CrawlWithoutLegs: return InjuredGaitPoses::CrawlWithoutLegs(t, amount);
        case PoseMotion::GetUpFaceUp: return GetUpPoses::FaceUp(t, amount);
        case PoseMotion::GetUpFaceDown: return GetUpPoses::FaceDown(t, amount);
        case PoseMotion::Wait: return StandingPoses::Wait(t, amount);
        case PoseMotion::HeadShotRecoil: return StandingPoses::HeadShotRecoil(t, amount);
    }
    return Pose();
}

Pose ProceduralPose::For(const Animator& animator, int layer, const std::vector<PoseBinding>& bindings) {
    return Evaluate(Choose(animator, layer, bindings));
}

PoseChoice ProceduralPose::Choose(const Animator& animator, int layer, const std::vector<PoseBinding>& bindings) {
    // Every frame for every humanoid: read the state in place rather than through its info's strings.
    const AnimatorState* state = nullptr;
    float                time  = 0.0f;
    if (!animator.CurrentState(layer, state, time)) return {PoseMotion::Idle, 0.0f, true, 1.0f};
    for (const PoseBinding& b : bindings)
        if (animator.IsCurrentState(layer, b.State)) return {b.Motion, time, state->Loop, b.Amount};
    // A state without a binding idles on its own clock and loops, whatever the state's own Loop
    // says.
    return {PoseMotion::Idle, time, true, 1.0f};
}

} // namespace engine
