#include "engine/anim/StandingPoses.hpp"

#include <cmath>

#include "engine/anim/PoseMath.hpp"
#include "engine/anim/StandardBody.hpp"

namespace engine {

using namespace posemath;
using B = HumanBone;

// Knees a little bent, hands up in front; the head looks from side to side once a cycle, the weight
// shifts with it and the chest breathes twice.
Pose StandingPoses::Wait(float phase, float size) {
    const float t       = Fraction(phase);
    const float look    = std::sin(TwoPi * t);
    const float breath  = std::sin(2.0f * TwoPi * t);
    Pose        p;
    p[B::Head]          = Yaw(25.0f * look) * Pitch(-3.0f);
    p[B::Spine]         = Pitch(4.0f + 1.5f * breath) * Yaw(6.0f * look);
    p[B::Hips]          = Roll(2.0f * look);
    p[B::LeftUpperArm]  = Pitch(-15.0f) * Roll(-8.0f);
    p[B::RightUpperArm] = Pitch(-15.0f) * Roll(8.0f);
    p[B::LeftLowerArm]  = Pitch(-45.0f + 3.0f * breath);
    p[B::RightLowerArm] = Pitch(-45.0f + 3.0f * breath);
    p[B::LeftUpperLeg]  = Pitch(-10.0f);
    p[B::RightUpperLeg] = Pitch(-10.0f);
    p[B::LeftLowerLeg]  = Pitch(20.0f);
    p[B::RightLowerLeg] = Pitch(20.0f);
    return StandardBody::Grounded(p, size);
}

// The head snaps back within a fifth of the motion, the chest arches and the arms fly up and out, the
// body staggers back; then the knees give and the body slumps forward.
Pose StandingPoses::HeadShotRecoil(float progress, float size) {
    const float t     = Mathf::Clamp01(progress);
    const float snap  = Smooth(Span(t, 0.0f, 0.2f));
    const float slump = Smooth(Span(t, 0.2f, 1.0f));
    Pose        p;
    p[B::Head]          = Pitch(-45.0f * snap + 30.0f * slump);
    p[B::Spine]         = Pitch(-20.0f * snap + 35.0f * slump);
    p[B::Hips]          = Pitch(-6.0f * snap + 10.0f * slump);
    p[B::LeftUpperArm]  = Roll(-30.0f * snap + 15.0f * slump) * Pitch(-60.0f * snap + 45.0f * slump);
    p[B::RightUpperArm] = Roll(30.0f * snap - 15.0f * slump) * Pitch(-60.0f * snap + 45.0f * slump);
    p[B::LeftLowerArm]  = Pitch(-30.0f * snap);
    p[B::RightLowerArm] = Pitch(-30.0f * snap);
    p[B::LeftUpperLeg]  = Pitch(-30.0f * slump);
    p[B::RightUpperLeg] = Pitch(-20.0f * slump);
    p[B::LeftLowerLeg]  = Pitch(60.0f * slump);
    p[B::RightLowerLeg] = Pitch(45.0f * slump);
    p.HipsOffset        = Vector3(0.0f, 0.0f, -0.12f * size * snap);
    if (t <= 0.0f) return Pose();
    return StandardBody::Grounded(p, size);
}

} // namespace engine
