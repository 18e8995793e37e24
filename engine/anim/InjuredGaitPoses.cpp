#include "engine/anim/InjuredGaitPoses.hpp"

#include <cmath>

#include "engine/anim/PoseMath.hpp"
#include "engine/anim/StandardBody.hpp"

namespace engine {

using namespace posemath;
using B = HumanBone;

// On the ground for the first 40 % of a cycle (crouch and push), then in the air; the arms held out keep
// the balance and the body leans over the standing leg.
Pose InjuredGaitPoses::HopOnLeftLeg(float phase, float size) {
    constexpr float Ground = 0.4f;
    const float     t      = Fraction(phase);
    const float     crouch = t < Ground ? std::sin(Mathf::PI * t / Ground) : 0.0f;
    const float     air    = Span(t, Ground, 1.0f);
    const float     lift   = t > Ground ? 4.0f * air * (1.0f - air) : 0.0f;

    Pose p;
    p[B::LeftUpperLeg]  = Pitch(-35.0f * crouch - 12.0f * lift);
    p[B::LeftLowerLeg]  = Pitch(70.0f * crouch + 25.0f * lift);
    p[B::RightUpperLeg] = Pitch(-70.0f);
    p[B::RightLowerLeg] = Pitch(110.0f);
    p[B::LeftUpperArm]  = Roll(-35.0f - 10.0f * lift) * Pitch(-20.0f * crouch);
    p[B::RightUpperArm] = Roll(35.0f + 10.0f * lift) * Pitch(-20.0f * crouch);
    p[B::LeftLowerArm]  = Pitch(-25.0f);
    p[B::RightLowerArm] = Pitch(-25.0f);
    p[B::Spine]         = Pitch(15.0f * crouch) * Roll(4.0f);
    p[B::Hips]          = Roll(-4.0f);
    p.HipsOffset        = Vector3(-0.04f * size, 0.0f, 0.0f);
    p                   = StandardBody::Grounded(p, size, StandardBody::RightLeg);
    p.HipsOffset.y += 0.2f * size * lift;
    return p;
}

Pose InjuredGaitPoses::HopOnRightLeg(float phase, float size) { return Mirrored(HopOnLeftLeg(phase, size)); }

// Lying on the front, the chest raised on the forearms; an arm reaches forward while the other pulls back
// under the shoulder, the body resting on whichever is lower.
Pose InjuredGaitPoses::CrawlWithoutLegs(float phase, float size) {
    const float s = std::sin(TwoPi * Fraction(phase));
    Pose        p;
    p[B::Hips]          = Pitch(80.0f) * Roll(3.0f * s);
    p[B::Spine]         = Pitch(-12.0f) * Yaw(-8.0f * s);
    p[B::Head]          = Pitch(-45.0f);
    p[B::LeftUpperArm]  = Pitch(-22.0f - 28.0f * s);
    p[B::RightUpperArm] = Pitch(-22.0f + 28.0f * s);
    p[B::LeftLowerArm]  = Pitch(-120.0f + 15.0f * Mathf::Max(0.0f, s));
    p[B::RightLowerArm] = Pitch(-120.0f + 15.0f * Mathf::Max(0.0f, -s));
    p[B::LeftUpperLeg]  = Pitch(10.0f); // trailing, when they are drawn at all
    p[B::RightUpperLeg] = Pitch(10.0f);
    return StandardBody::Grounded(p, size, StandardBody::Legs);
}

} // namespace engine
