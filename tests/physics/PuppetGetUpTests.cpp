// A knocked-down puppet getting up where it lies, its torn-off limbs staying off; the modes an enemy
// standing stiff, walking and falling needs.
#include <gtest/gtest.h>

#include "PuppetTestKit.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/GetUpPoses.hpp"
#include "engine/anim/LegGait.hpp"
#include "engine/anim/PoseDriver.hpp"
#include "engine/physics/BulletWorld.hpp"
#include "engine/physics/PuppetJointBreaker.hpp"

using namespace physics_test;

namespace {

int Joints() { return PhysicsWorld::Instance().dynamicsWorld().getNumConstraints(); }

int Index(HumanPart part) { return PuppetBuilder::Index(part); }

// Knocked over by a shove at the chest, as a hit would; left to lie for two seconds.
void KnockDown(World& world, Humanoid& humanoid, const Vector3& shove) {
    world.Seconds(0.2f);
    humanoid.Body.Kill();
    humanoid.Part(HumanPart::Torso).AddForce(shove, ForceMode::Impulse);
    world.Seconds(2.0f);
}

// The get-up the lying body calls for, played over `seconds` on the pose bones while the puppet gets up.
void GetUpWhereItLies(World& world, Humanoid& humanoid, float seconds) {
    const bool        faceUp = humanoid.Body.LiesFaceUp();
    const HumanoidRig rig    = humanoid.Rig();
    rig.Apply(faceUp ? GetUpPoses::FaceUp(0.0f) : GetUpPoses::FaceDown(0.0f));
    humanoid.Body.MoveRootUnderBody(GetUpPoses::LyingHips(faceUp));
    humanoid.Body.GetUp();
    const int frames = static_cast<int>(seconds / Step);
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / frames;
        rig.Apply(faceUp ? GetUpPoses::FaceUp(t) : GetUpPoses::FaceDown(t));
        world.Frame(Step);
    }
}

} // namespace

TEST(PuppetGetUp, AKnockedDownBodyGetsUpWhereItLiesFromEitherSide) {
    for (const bool onItsBack : {true, false}) {
        SCOPED_TRACE(onItsBack ? "shoved back" : "shoved forward");
        World world;
        Ground(world);
        Humanoid humanoid(world);
        KnockDown(world, humanoid, Vector3(0, 0, onItsBack ? -60.0f : 60.0f));
        EXPECT_EQ(humanoid.Body.LiesFaceUp(), onItsBack);
        const Vector3 lyingAt = humanoid.Part(HumanPart::Pelvis).position();
        const Vector3 headAt  = humanoid.Part(HumanPart::Head).position();
        ASSERT_GT(Vector3::Distance(Vector3(lyingAt.x, 0, lyingAt.z), Vector3::zero), 0.3f) << "it fell away from its root";

        // The root comes over the body; the parts stay where they lie.
        const bool faceUp = humanoid.Body.LiesFaceUp();
        humanoid.Body.MoveRootUnderBody(GetUpPoses::LyingHips(faceUp));
        EXPECT_LT(Vector3::Distance(humanoid.Part(HumanPart::Pelvis).transform().position(), lyingAt), 1e-3f);
        EXPECT_LT(Vector3::Distance(humanoid.Part(HumanPart::Head).transform().position(), headAt), 1e-3f);
        EXPECT_FLOAT_EQ(humanoid.Root.transform().position().y, 0.0f);
        // It faces the way it rises: feet first from its back, head first from its front.
        const Vector3 along = (headAt - lyingAt) * (faceUp ? -1.0f : 1.0f);
        EXPECT_GT(Vector3::Dot(humanoid.Root.transform().forward(), Vector3(along.x, 0, along.z).normalized()), 0.9f);

        humanoid.Body.MoveRootUnderBody(GetUpPoses::LyingHips(faceUp), true); // to crawl off, head first
        EXPECT_GT(Vector3::Dot(humanoid.Root.transform().forward(), Vector3(headAt.x - lyingAt.x, 0, headAt.z - lyingAt.z).normalized()), 0.9f);
        EXPECT_LT(Vector3::Distance(humanoid.Part(HumanPart::Head).transform().position(), headAt), 1e-3f);

        GetUpWhereItLies(world, humanoid, 2.0f);
        world.Seconds(0.5f);
        EXPECT_TRUE(humanoid.Body.isStanding());
        EXPECT_GT(humanoid.Part(HumanPart::Head).position().y, 1.55f) << "standing";
        const Vector3 root = humanoid.Root.transform().position();
        EXPECT_LT(Vector3::Distance(Vector3(root.x, 0, root.z), Vector3(lyingAt.x, 0, lyingAt.z)), 0.7f) << "where it fell";
        for (int i = 0; i < 11; ++i) EXPECT_LT(humanoid.DistanceFromPose(i), 0.05f) << humanoid.Body.part(i).Name;
    }
}

TEST(PuppetGetUp, ATornOffLegStaysOffWhileTheRestGetsUp) {
    World world;
    Ground(world);
    Humanoid humanoid(world);
    std::vector<std::string> torn;
    humanoid.Body.OnJointBreak.Subscribe([&](const PuppetPart& part) { torn.push_back(part.Name); });
    world.Seconds(0.2f);
    // As a hit tears a leg off through the notice on the leg's entity.
    auto& breaker = humanoid.Part(HumanPart::UpperLegLeft).entity().AddComponent<PuppetJointBreaker>();
    breaker.SetParts(humanoid.Body, Index(HumanPart::UpperLegLeft));
    breaker.BreakJoint();
    breaker.BreakJoint();
    EXPECT_EQ(torn, std::vector<std::string>{"UpperLeg.L"});
    humanoid.Part(HumanPart::UpperLegLeft).AddForce(Vector3(-1.5f, 0.0f, 0.0f), ForceMode::VelocityChange); // flung off
    KnockDown(world, humanoid, Vector3(0, 0, -25.0f));
    const int joints = Joints();

    humanoid.Body.GetUp();
    EXPECT_TRUE(humanoid.Body.isBlending());
    EXPECT_FALSE(humanoid.Body.isStanding());
    world.Seconds(0.2f);
    humanoid.Body.BreakLimb(Index(HumanPart::LowerArmRight)); // shot off while rising: it drops, not carried on
    world.Seconds(humanoid.Body.resurrectSeconds() + 0.5f);
    EXPECT_TRUE(humanoid.Body.isStanding());
    EXPECT_EQ(Joints(), joints - 1) << "no joint comes back for the torn leg";
    EXPECT_EQ(torn, (std::vector<std::string>{"UpperLeg.L", "LowerArm.R"}));
    for (HumanPart part : {HumanPart::UpperLegLeft, HumanPart::LowerLegLeft, HumanPart::LowerArmRight}) {
        EXPECT_FALSE(humanoid.Body.part(Index(part)).Attached) << PuppetBuilder::PartName(part);
        EXPECT_FALSE(humanoid.Part(part).isKinematic()) << PuppetBuilder::PartName(part);
        EXPECT_LT(humanoid.Part(part).position().y, 0.3f) << "still on the floor";
    }
    for (HumanPart part : {HumanPart::Pelvis, HumanPart::Head, HumanPart::LowerArmLeft, HumanPart::LowerLegRight})
        EXPECT_LT(humanoid.DistanceFromPose(Index(part)), 0.02f) << PuppetBuilder::PartName(part);

    humanoid.Body.GetUp(); // alive: nothing
    EXPECT_FALSE(humanoid.Body.isBlending());
    humanoid.Body.Kill(); // and down again, the leg still loose
    world.Seconds(1.0f);
    EXPECT_GT(Vector3::Distance(humanoid.Part(HumanPart::UpperLegLeft).position(), humanoid.Part(HumanPart::Pelvis).position()), 0.5f);
}

TEST(PuppetGetUp, AJointBreakerWantsAPartOfItsPuppet) {
    World    world;
    Humanoid humanoid(world);
    auto&    breaker = humanoid.Part(HumanPart::Pelvis).entity().AddComponent<PuppetJointBreaker>();
    EXPECT_THROW(breaker.SetParts(humanoid.Body, 11), std::out_of_range);
    breaker.SetParts(humanoid.Body, Index(HumanPart::Pelvis));
    int notices = 0;
    humanoid.Body.OnJointBreak.Subscribe([&](const PuppetPart&) { ++notices; });
    breaker.BreakJoint(); // the root has no joint
    EXPECT_EQ(notices, 0);
    EXPECT_TRUE(humanoid.Body.part(0).Attached);
}

// An enemy waits stiff (kinematic) until its turn, walks active, falls limp and gets up in the mode it
// was last given, even one given while it lay.
struct ModeCase {
    PuppetMode BeforeTheFall;
    PuppetMode WhileDown;
};

class PuppetModes : public testing::TestWithParam<ModeCase> {};

TEST_P(PuppetModes, KillGoesLimpFromEitherModeAndGetUpTakesTheModeLastGiven) {
    const ModeCase mode = GetParam();
    World          world;
    Ground(world);
    Humanoid humanoid(world);
    humanoid.Body.SetMode(mode.BeforeTheFall);
    world.Seconds(0.3f);
    Rigidbody& torso = humanoid.Part(HumanPart::Torso);
    EXPECT_EQ(torso.isKinematic(), mode.BeforeTheFall == PuppetMode::Kinematic);

    humanoid.Body.Kill();
    humanoid.Body.SetMode(mode.WhileDown);
    for (const PuppetPart& part : humanoid.Body.parts()) EXPECT_FALSE(part.Body->isKinematic()) << part.Name;
    world.Seconds(2.0f);
    EXPECT_LT(torso.position().y, 0.5f) << "lying";

    humanoid.Body.GetUp();
    world.Seconds(humanoid.Body.resurrectSeconds() + 0.3f);
    EXPECT_TRUE(humanoid.Body.isStanding());
    EXPECT_EQ(torso.isKinematic(), mode.WhileDown == PuppetMode::Kinematic);
    EXPECT_EQ(humanoid.Body.isSimulated(), mode.WhileDown == PuppetMode::Active);
    for (int i = 0; i < 11; ++i) EXPECT_LT(humanoid.DistanceFromPose(i), 0.02f) << humanoid.Body.part(i).Name;
}

INSTANTIATE_TEST_SUITE_P(Puppet, PuppetModes,
                         testing::Values(ModeCase{PuppetMode::Kinematic, PuppetMode::Active}, ModeCase{PuppetMode::Active, PuppetMode::Active},
                                         ModeCase{PuppetMode::Active, PuppetMode::Kinematic}));

// Standing stiff, a shot does not move it; made active, the same shot does.
TEST(PuppetModes, AKinematicPuppetTakesNoPushAndAnActiveOneDoes) {
    World world;
    Ground(world);
    Humanoid humanoid(world);
    humanoid.Body.SetMode(PuppetMode::Kinematic);
    world.Seconds(0.2f);
    Rigidbody& head = humanoid.Part(HumanPart::Head);
    head.AddForce(Vector3(0, 0, 5), ForceMode::Impulse);
    EXPECT_LT(head.velocity().magnitude(), 1e-3f);
    world.Seconds(0.1f);
    EXPECT_LT(humanoid.DistanceFromPose(Index(HumanPart::Head)), 1e-3f);

    humanoid.Body.SetMode(PuppetMode::Active);
    EXPECT_TRUE(humanoid.Body.isSimulated());
    head.AddForce(Vector3(0, 0, 5), ForceMode::Impulse);
    EXPECT_GT(head.velocity().z, 1.0f) << "the push lands";
    world.Seconds(0.5f);
    EXPECT_LT(humanoid.DistanceFromPose(Index(HumanPart::Head)), 0.02f) << "and it is back on its pose";
}

// ---- through an animator, as an enemy template drives it ---------------------------------------

namespace {

// The gaits chosen by the float "Legs" and the two get-ups, which lead back to walking.
AnimatorController GaitController() {
    AnimatorController controller;
    controller.Parameters = {{"Legs", AnimatorParameterType::Float}};
    AnimatorLayer layer;
    layer.DefaultState = "Walk";
    layer.States       = {{"Walk", 1.0f}, {"HopLeft", 0.6f}, {"HopRight", 0.6f}, {"Crawl", 1.6f},
                          {"StandUp", 2.0f, false}, {"GettingUp", 2.0f, false}};
    const std::pair<LegGait, const char*> gaits[] = {{LegGait::Walk, "Walk"}, {LegGait::HopOnLeftLeg, "HopLeft"},
                                                     {LegGait::HopOnRightLeg, "HopRight"}, {LegGait::CrawlWithoutLegs, "Crawl"}};
    for (const auto& [gait, state] : gaits) {
        const LegsRange range = LegsRangeOf(gait);
        for (const auto& [other, from] : gaits)
            if (other != gait)
                layer.Transitions.push_back({from, state, {AnimatorCondition::Greater("Legs", range.From), AnimatorCondition::Less("Legs", range.To)}});
    }
    for (const char* getUp : {"StandUp", "GettingUp"}) layer.Transitions.push_back({getUp, "Walk", {}, true, 1.0f});
    controller.Layers = {layer};
    return controller;
}

const std::vector<PoseBinding> GaitBindings = {
    {"Walk", PoseMotion::Walk},          {"HopLeft", PoseMotion::HopOnLeftLeg},     {"HopRight", PoseMotion::HopOnRightLeg},
    {"Crawl", PoseMotion::CrawlWithoutLegs}, {"StandUp", PoseMotion::GetUpFaceUp}, {"GettingUp", PoseMotion::GetUpFaceDown}};

struct AnimatedHumanoid : Humanoid {
    Animator&   Animation;
    PoseDriver& Driver;

    explicit AnimatedHumanoid(World& world)
        : Humanoid(world), Animation(Root.AddComponent<Animator>(GaitController())),
          Driver(Root.AddComponent<PoseDriver>(Animation, Rig(), GaitBindings)) {
        Animation.SetFloat("Legs", static_cast<float>(BothLegs));
    }
};

} // namespace

// Knocked down while walking, it lies, plays the get-up its side calls for where it lies, and walks on.
TEST(PuppetGetUp, ThroughTheAnimatorItLiesGetsUpAndWalksOn) {
    World world;
    Ground(world);
    AnimatedHumanoid humanoid(world);
    world.Seconds(1.0f);
    KnockDown(world, humanoid, Vector3(0, 0, 60.0f));

    const bool faceUp = humanoid.Body.LiesFaceUp();
    humanoid.Animation.Play(faceUp ? "StandUp" : "GettingUp");
    humanoid.Driver.Refresh(); // the lying pose before the blend's first step
    humanoid.Body.MoveRootUnderBody(GetUpPoses::LyingHips(faceUp));
    humanoid.Body.GetUp();
    world.Seconds(1.0f);
    EXPECT_FALSE(humanoid.Animation.IsCurrentState(0, "Walk"));
    world.Seconds(1.2f);
    EXPECT_TRUE(humanoid.Animation.IsCurrentState(0, "Walk"));
    EXPECT_TRUE(humanoid.Body.isStanding());
    EXPECT_GT(humanoid.Part(HumanPart::Head).position().y, 1.5f);
    world.Seconds(0.5f);
    for (int i = 0; i < 11; ++i) EXPECT_LT(humanoid.DistanceFromPose(i), 0.05f) << humanoid.Body.part(i).Name;
}

// "Legs" is the set of legs still on (1 the right, 2 the left); the animator takes the gait from it.
TEST(PuppetGetUp, TheAnimatorTakesTheGaitOfEachSetOfLegs) {
    const std::pair<float, const char*> cases[] = {{3.0f, "Walk"}, {2.0f, "HopLeft"}, {1.0f, "HopRight"}, {0.0f, "Crawl"}};
    for (const auto& [legs, state] : cases) {
        World world;
        Ground(world);
        AnimatedHumanoid humanoid(world);
        humanoid.Animation.SetFloat("Legs", legs);
        world.Seconds(0.6f);
        EXPECT_TRUE(humanoid.Animation.IsCurrentState(0, state)) << legs;
        if (legs == 0.0f) {
            EXPECT_LT(humanoid.Part(HumanPart::Pelvis).position().y, 0.45f) << "crawling low";
        }
    }
}
