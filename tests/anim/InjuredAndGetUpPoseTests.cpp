// The poses of a humanoid that is knocked down, gets up, loses legs or is shot in the head, checked on
// the standard humanoid's own pose bones: no NaN, nothing under the ground, feet and hands where a
// person's would be.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/anim/GetUpPoses.hpp"
#include "engine/anim/HumanoidRig.hpp"
#include "engine/anim/InjuredGaitPoses.hpp"
#include "engine/anim/LegGait.hpp"
#include "engine/anim/StandardBody.hpp"
#include "engine/anim/StandingPoses.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/PuppetBuilder.hpp"

namespace {

using namespace engine;
using B = HumanBone;

constexpr float Slack = 0.02f; // what a pose may dip under the ground or miss it by

// The standard humanoid's pose bones, posed; points read where its parts end.
struct Body {
    World       world;
    Entity&     root = world.CreateEntity("Body");
    HumanoidRig rig;

    Body() {
        // Kinematic bodies are not moved by forces, so the bones stay where a pose puts them.
        PuppetBuilder::Build(root).SetMode(PuppetMode::Kinematic);
        const std::pair<B, HumanPart> bones[] = {
            {B::Hips, HumanPart::Pelvis},           {B::Spine, HumanPart::Torso},
            {B::Head, HumanPart::Head},             {B::LeftUpperArm, HumanPart::UpperArmLeft},
            {B::LeftLowerArm, HumanPart::LowerArmLeft}, {B::RightUpperArm, HumanPart::UpperArmRight},
            {B::RightLowerArm, HumanPart::LowerArmRight}, {B::LeftUpperLeg, HumanPart::UpperLegLeft},
            {B::LeftLowerLeg, HumanPart::LowerLegLeft}, {B::RightUpperLeg, HumanPart::UpperLegRight},
            {B::RightLowerLeg, HumanPart::LowerLegRight}};
        // A humanoid bone drives the puppet part paired with it. The rig gets no hands or feet,
        // which is why the points below are worked out from the forearms and shins.
        for (const auto& [bone, part] : bones) rig.Bind(bone, PuppetBuilder::Bone(root, part).transform());
    }

    void Apply(const Pose& pose) { rig.Apply(pose); }
    // Goes length down the bone's own Y axis from its pivot, in world space. A shin with no
    // rotation and length 0.45 gives the point 0.45 under the knee; a negative length goes up, as
    // Head does to reach 0.13 above its pivot.
    Vector3 End(B bone, float length) const {
        const Transform& t = *rig.bone(bone);
        return t.position() + t.rotation() * Vector3(0.0f, -length, 0.0f);
    }
    // These lengths have to match the limbs that PuppetBuilder makes; if a limb changes there, the
    // foot and hand checks below measure the wrong point.
    Vector3 LeftFoot() const { return End(B::LeftLowerLeg, 0.45f); }
    Vector3 RightFoot() const { return End(B::RightLowerLeg, 0.45f); }
    Vector3 LeftHand() const { return End(B::LeftLowerArm, 0.30f); }
    Vector3 RightHand() const { return End(B::RightLowerArm, 0.30f); }
    Vector3 Head() const { return End(B::Head, -0.13f); }
    Vector3 Hips() const { return rig.bone(B::Hips)->position(); }
};

// One NaN or infinity in any rotation or in the hips offset is enough to fail the pose.
bool Finite(const Pose& p) {
    for (const Quaternion& q : p.Rotations)
        if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w)) return false;
    return std::isfinite(p.HipsOffset.x) && std::isfinite(p.HipsOffset.y) && std::isfinite(p.HipsOffset.z);
}

// At rest means that each bone is within 0.05 degrees of no rotation and the hips offset is
// shorter than 0.0001, which leaves room for rounding alone.
bool AtRest(const Pose& p) {
    for (const Quaternion& q : p.Rotations)
        if (Quaternion::Angle(q, Quaternion::identity) > 0.05f) return false;
    return p.HipsOffset.magnitude() < 1e-4f;
}

struct Motion {
    std::string                       Name;
    std::function<Pose(float, float)> Play;
    unsigned                          Lost; // legs the body no longer has, which may go anywhere
    bool                              Airborne; // hops leave the ground
};

const std::vector<Motion>& Motions() {
    // Built on first use and shared afterwards. A motion added here goes through the ground test
    // at each size and step; one made for a body without a leg must name that leg in Lost, or the
    // missing leg would count towards the lowest point.
    static const std::vector<Motion> motions = {
        {"HopOnLeftLeg", InjuredGaitPoses::HopOnLeftLeg, StandardBody::RightLeg, true},
        {"HopOnRightLeg", InjuredGaitPoses::HopOnRightLeg, StandardBody::LeftLeg, true},
        {"CrawlWithoutLegs", InjuredGaitPoses::CrawlWithoutLegs, StandardBody::Legs, false},
        {"GetUpFaceUp", GetUpPoses::FaceUp, StandardBody::None, false},
        {"GetUpFaceDown", GetUpPoses::FaceDown, StandardBody::None, false},
        {"Wait", StandingPoses::Wait, StandardBody::None, false},
        {"HeadShotRecoil", StandingPoses::HeadShotRecoil, StandardBody::None, false},
    };
    return motions;
}

} // namespace

TEST(StandardBody, ItsShapeIsTheBuildersHumanoid) {
    Body body;
    // An empty pose is the standing one, so the builder's feet and hips must be where
    // StandardBody's constants put them.
    body.Apply(Pose());
    EXPECT_NEAR(body.LeftFoot().y, StandardBody::Clearance, 1e-4f);
    EXPECT_NEAR(StandardBody::Lowest(Pose()), StandardBody::Clearance, 1e-4f);
    EXPECT_NEAR(body.Hips().y, StandardBody::HipsHeight, 1e-4f);

    // Lying flat on the back, the body rests on its head, its back a centimetre over the ground.
    Pose lying;
    lying[B::Hips] = Quaternion::Euler(-90.0f, 0.0f, 0.0f);
    for (float size : {1.0f, 2.0f}) {
        const Pose grounded = StandardBody::Grounded(lying, size);
        EXPECT_NEAR(StandardBody::Lowest(grounded, size), StandardBody::Clearance * size, 1e-4f);
        // HipsOffset counts from the standing hips height, so adding that height gives the height
        // over the ground: 0.12 at size 1 and 0.24 at size 2.
        EXPECT_NEAR(grounded.HipsOffset.y + StandardBody::HipsHeight * size, 0.12f * size, 1e-3f) << size;
    }
    body.Apply(StandardBody::Grounded(lying));
    EXPECT_NEAR(body.Head().y, 0.11f + StandardBody::Clearance, 1e-3f) << "the builder's head lies where the shape says";
}

// Every motion through its cycle, on the builder's bones: finite, nothing under the ground, and the
// body touching it whenever it is not in the air.
TEST(InjuredAndGetUpPoses, StayOnTheGroundAndFiniteThroughout) {
    Body body;
    for (const Motion& motion : Motions()) {
        for (float size : {1.0f, 1.4f}) {
            // 41 samples in steps of 0.025 with both ends, 0 and 1, so the point where a cycle
            // closes is covered too.
            for (int i = 0; i <= 40; ++i) {
                const float t = i / 40.0f;
                const Pose  p = motion.Play(t, size);
                SCOPED_TRACE(motion.Name + " at " + std::to_string(t) + " size " + std::to_string(size));
                ASSERT_TRUE(Finite(p));
                // Lost legs are left out, so where a missing leg would be does not decide the
                // lowest point.
                const float lowest = StandardBody::Lowest(p, size, motion.Lost);
                // The limits grow with the body: at size 1.4 the slack is 0.028.
                EXPECT_GT(lowest, -Slack * size);
                if (!motion.Airborne) {
                    EXPECT_LT(lowest, (StandardBody::Clearance + Slack) * size);
                }
            }
        }
    }
}

TEST(GetUpPoses, StartLyingOnTheRightSideAndEndStanding) {
    Body body;
    for (bool faceUp : {true, false}) {
        SCOPED_TRACE(faceUp ? "face up" : "face down");
        const auto play = faceUp ? GetUpPoses::FaceUp : GetUpPoses::FaceDown;
        body.Apply(play(0.0f, 1.0f));
        EXPECT_LT(body.Hips().y, 0.2f);
        EXPECT_LT(body.Head().y, 0.3f);
        // A unit vector's y above 0.9 puts the chest within about 26 degrees of straight up, or of
        // straight down once the sign is turned for the face-down case.
        const Vector3 front = body.rig.bone(B::Spine)->rotation() * Vector3::forward;
        EXPECT_GT(faceUp ? front.y : -front.y, 0.9f) << "the chest faces the sky from the back, the ground from the front";
        // The head lies behind the hips from the back, ahead of them from the front, as MoveRootUnderBody
        // turns the root; the hips lie where LyingHips says.
        EXPECT_GT(faceUp ? body.Hips().z - body.Head().z : body.Head().z - body.Hips().z, 0.5f);
        EXPECT_NEAR(GetUpPoses::LyingHips(faceUp).z, body.Hips().z, 1e-4f);
        // LyingHips has to agree with the first pose and scale with the body: twice the size gives
        // twice the distance.
        EXPECT_NEAR(GetUpPoses::LyingHips(faceUp, 2.0f).z, 2.0f * body.Hips().z, 1e-4f);

        // Halfway the body squats over its feet; at the end it stands exactly at rest.
        body.Apply(play(0.65f, 1.0f));
        EXPECT_GT(body.Head().y, 0.9f);
        EXPECT_LT(std::fabs(body.LeftFoot().z - body.Hips().z), 0.35f) << "the feet are under the body";
        EXPECT_TRUE(AtRest(play(1.0f, 1.0f)));
        // A phase past the end holds the last pose instead of running on or wrapping around.
        EXPECT_TRUE(AtRest(play(3.0f, 1.0f)));
        // It rises steadily in its second half.
        float head = 0.0f;
        // The head must be higher at each step than at the one before, so a dip between two
        // samples on the way up fails.
        for (float t : {0.7f, 0.8f, 0.9f, 1.0f}) {
            body.Apply(play(t, 1.0f));
            EXPECT_GT(body.Head().y, head) << t;
            head = body.Head().y;
        }
    }
}

TEST(InjuredGaitPoses, AHopStandsOnTheLegLeftAndLeavesTheGroundOnceACycle) {
    Body body;
    for (bool left : {true, false}) {
        SCOPED_TRACE(left ? "on the left leg" : "on the right leg");
        const auto hop      = left ? InjuredGaitPoses::HopOnLeftLeg : InjuredGaitPoses::HopOnRightLeg;
        const auto standing = [&] { return left ? body.LeftFoot() : body.RightFoot(); };
        const auto lost     = [&] { return left ? body.RightFoot() : body.LeftFoot(); };
        body.Apply(hop(0.2f, 1.0f)); // crouched on the ground
        EXPECT_NEAR(standing().y, StandardBody::Clearance, Slack);
        EXPECT_GT(lost().y, standing().y + 0.2f) << "the lost leg is held up";
        EXPECT_LT(std::fabs(standing().x), 0.2f);
        body.Apply(hop(0.7f, 1.0f)); // top of the hop
        EXPECT_GT(standing().y, 0.12f);
        // Phases 0 and 1 must match in rotation and in hips height, or the body would jerk when
        // the cycle repeats.
        EXPECT_LT(Quaternion::Angle(hop(0.0f, 1.0f)[B::LeftUpperLeg], hop(1.0f, 1.0f)[B::LeftUpperLeg]), 0.05f);
        EXPECT_NEAR(hop(0.0f, 1.0f).HipsOffset.y, hop(1.0f, 1.0f).HipsOffset.y, 1e-4f) << "seamless loop";
    }
    // The two hops mirror each other.
    body.Apply(InjuredGaitPoses::HopOnLeftLeg(0.3f, 1.0f));
    // Kept as a value, because the next Apply moves the same body into the other hop.
    const Vector3 leftFoot = body.LeftFoot();
    body.Apply(InjuredGaitPoses::HopOnRightLeg(0.3f, 1.0f));
    EXPECT_NEAR(body.RightFoot().x, -leftFoot.x, 1e-3f);
    EXPECT_NEAR(body.RightFoot().y, leftFoot.y, 1e-3f);
}

TEST(InjuredGaitPoses, CrawlingWithoutLegsKeepsTheBodyLowAndPullsWithTheHands) {
    Body  body;
    float lowestHand = 10.0f, reachForward = -10.0f, reachBack = 10.0f;
    for (int i = 0; i < 20; ++i) {
        body.Apply(InjuredGaitPoses::CrawlWithoutLegs(i / 20.0f, 1.0f));
        EXPECT_LT(body.Hips().y, 0.35f);
        EXPECT_LT(body.Head().y, 0.9f);
        EXPECT_GT(body.Head().z, body.Hips().z + 0.4f) << "head first";
        lowestHand   = std::min(lowestHand, body.LeftHand().y);
        // Measured from the hips, because the pull shows as the hand's travel against the body:
        // the gap between farthest forward and farthest back has to exceed 0.15.
        reachForward = std::max(reachForward, body.LeftHand().z - body.Hips().z);
        reachBack    = std::min(reachBack, body.LeftHand().z - body.Hips().z);
    }
    EXPECT_LT(lowestHand, StandardBody::Clearance + 0.05f + Slack) << "the forearms lie on the ground";
    EXPECT_GT(reachForward - reachBack, 0.15f) << "and move along it";
}

TEST(StandingPoses, WaitingAndTheHeadShotKeepTheFeetPlanted) {
    Body body;
    for (float t : {0.0f, 0.3f, 0.6f, 0.9f}) {
        body.Apply(StandingPoses::Wait(t, 1.0f));
        // The lower foot decides, so one foot may lift as long as the other stays on the ground.
        EXPECT_NEAR(std::min(body.LeftFoot().y, body.RightFoot().y), StandardBody::Clearance, Slack) << t;
        EXPECT_GT(body.Head().y, 1.5f) << t;
        EXPECT_GT(body.LeftHand().z, 0.1f) << "hands up in front";
    }
    // A quarter and three quarters of the way through the cycle, the head must be turned more than
    // 30 degrees apart.
    EXPECT_GT(Quaternion::Angle(StandingPoses::Wait(0.25f)[B::Head], StandingPoses::Wait(0.75f)[B::Head]), 30.0f)
        << "looks from side to side";

    EXPECT_TRUE(AtRest(StandingPoses::HeadShotRecoil(0.0f)));
    body.Apply(StandingPoses::HeadShotRecoil(0.2f));
    // Behind is negative z; a value under -0.4 means that the head's up axis leans back by more
    // than 23 degrees.
    const Vector3 headUp = body.rig.bone(B::Head)->rotation() * Vector3::up;
    EXPECT_LT(headUp.z, -0.4f) << "the head is thrown back";
    body.Apply(StandingPoses::HeadShotRecoil(1.0f));
    EXPECT_LT(body.Head().y, 1.65f) << "the knees give";
    EXPECT_NEAR(std::min(body.LeftFoot().y, body.RightFoot().y), StandardBody::Clearance, Slack);
}

TEST(ProceduralPose, EvaluatePlaysTheNewMotionsAtTheBodysSize) {
    // The expected poses come straight from the motion functions at phase 0.25 and size 1.3, so a
    // motion wired to the wrong function, or played at another size, can show up as a difference
    // in hips or spine.
    const std::pair<PoseMotion, Pose> cases[] = {
        {PoseMotion::HopOnLeftLeg, InjuredGaitPoses::HopOnLeftLeg(0.25f, 1.3f)},
        {PoseMotion::HopOnRightLeg, InjuredGaitPoses::HopOnRightLeg(0.25f, 1.3f)},
        {PoseMotion::CrawlWithoutLegs, InjuredGaitPoses::CrawlWithoutLegs(0.25f, 1.3f)},
        {PoseMotion::GetUpFaceUp, GetUpPoses::FaceUp(0.25f, 1.3f)},
        {PoseMotion::GetUpFaceDown, GetUpPoses::FaceDown(0.25f, 1.3f)},
        {PoseMotion::Wait, StandingPoses::Wait(0.25f, 1.3f)},
        {PoseMotion::HeadShotRecoil, StandingPoses::HeadShotRecoil(0.25f, 1.3f)},
    };
    for (const auto& [motion, expected] : cases) {
        const Pose p = ProceduralPose::Evaluate(motion, 0.25f, false, 1.3f);
        EXPECT_NEAR((p.HipsOffset - expected.HipsOffset).magnitude(), 0.0f, 1e-5f) << static_cast<int>(motion);
        EXPECT_LT(Quaternion::Angle(p[B::Spine], expected[B::Spine]), 0.05f) << static_cast<int>(motion);
        EXPECT_TRUE(Finite(ProceduralPose::Evaluate(motion, std::nanf(""), true, 1.3f))) << static_cast<int>(motion);
    }
}

// Legs are a set of the legs still on: 1 the right, 2 the left.
TEST(LegGait, EachSetOfLegsHasItsGait) {
    // The number is a sum of bits: 3 is both legs, 2 the left, 1 the right, 0 none. Out of range,
    // -1 counts as no legs and 5 as both.
    const std::pair<int, LegGait> cases[] = {{3, LegGait::Walk},          {2, LegGait::HopOnLeftLeg},
                                             {1, LegGait::HopOnRightLeg}, {0, LegGait::CrawlWithoutLegs},
                                             {-1, LegGait::CrawlWithoutLegs}, {5, LegGait::Walk}};
    for (const auto& [legs, gait] : cases) {
        EXPECT_EQ(GaitForLegs(legs), gait) << legs;
        // The range check covers just the real sets 0 to 3, where the number must lie strictly
        // between the ends of its gait's range.
        if (legs < 0 || legs > 3) continue;
        EXPECT_EQ(GaitForLegs(static_cast<float>(legs)), gait) << legs;
        const LegsRange range = LegsRangeOf(gait);
        EXPECT_GT(static_cast<float>(legs), range.From);
        EXPECT_LT(static_cast<float>(legs), range.To);
    }
    // Losing a leg takes its bit away: 3 minus 2 leaves 1, the right leg, and so the hop on the
    // right.
    EXPECT_EQ(GaitForLegs(BothLegs - LeftLegBit), LegGait::HopOnRightLeg) << "the left leg lost";
    EXPECT_EQ(GaitForLegs(BothLegs - RightLegBit), LegGait::HopOnLeftLeg) << "the right leg lost";
    // 1.9 counts as 2, where cutting off the fraction would give 1; a value that is not a number
    // falls back to walking.
    EXPECT_EQ(GaitForLegs(1.9f), LegGait::HopOnLeftLeg);
    EXPECT_EQ(GaitForLegs(std::nanf("")), LegGait::Walk);
    EXPECT_EQ(MotionOf(LegGait::Walk), PoseMotion::Walk);
    EXPECT_EQ(MotionOf(LegGait::HopOnLeftLeg), PoseMotion::HopOnLeftLeg);
    EXPECT_EQ(MotionOf(LegGait::HopOnRightLeg), PoseMotion::HopOnRightLeg);
    EXPECT_EQ(MotionOf(LegGait::CrawlWithoutLegs), PoseMotion::CrawlWithoutLegs);
}
