/*
 * Puts an eleven-part jointed humanoid into a fresh physics world, changes its state, runs time on
 * and checks where the parts end up. The main yardstick is DistanceFromPose, the gap between a
 * part's transform and the pose it should hold: small while the puppet is driven, and not used on
 * limbs that are limp or torn off. Most cases run a fraction of a second first so that the puppet
 * has settled before it is killed, hit or broken. The parametrised case repeats one hit test over
 * four states, and the last case looks at collision group numbers rather than at motion.
 */
#include <gtest/gtest.h>

#include "PuppetTestKit.hpp"

using namespace physics_test;

// Checks the builder's layout by count, name and index, so reordering the parts breaks the literal
// 2 used for the head below.
TEST(Puppet, BuilderMakesAStandingHumanoidWithItsPose) {
    World world;
    Ground(world);
    Humanoid humanoid(world);
    ASSERT_EQ(humanoid.Body.parts().size(), 11u);
    EXPECT_EQ(humanoid.Body.FindPart("LowerLeg.R"), PuppetBuilder::Index(HumanPart::LowerLegRight));
    EXPECT_EQ(&PuppetBuilder::Bone(humanoid.Root, HumanPart::Head), humanoid.Body.part(2).Target.Get());
    EXPECT_NEAR(humanoid.Part(HumanPart::Head).position().y, 1.69f, 1e-3f);

    // A second under gravity shows that the drive holds the pose, not merely that the parts were
    // created in it.
    world.Seconds(1.0f);
    for (int i = 0; i < 11; ++i) EXPECT_LT(humanoid.DistanceFromPose(i), 0.02f) << humanoid.Body.part(i).Name;
}

TEST(Puppet, KilledPuppetEndsLyingOnTheGround) {
    World world;
    Ground(world);
    Humanoid humanoid(world);
    world.Seconds(0.2f);
    // The push comes while the puppet is still alive, so its speed has to survive the switch to
    // dead.
    humanoid.Part(HumanPart::Torso).AddForce(Vector3(0, 0, 30), ForceMode::Impulse); // a shove as it dies
    humanoid.Body.Kill();
    EXPECT_EQ(humanoid.Body.state(), PuppetState::Dead);
    world.Seconds(4.0f);

    // Each part is held between the floor and 0.4, well under the head's standing height of 1.69,
    // and must have almost stopped.
    for (HumanPart part : {HumanPart::Pelvis, HumanPart::Torso, HumanPart::Head}) {
        const Rigidbody& body = humanoid.Part(part);
        EXPECT_LT(body.position().y, 0.4f) << PuppetBuilder::PartName(part);
        EXPECT_GT(body.position().y, 0.0f) << PuppetBuilder::PartName(part); // on the ground, not through it
        EXPECT_LT(body.velocity().magnitude(), 0.2f) << PuppetBuilder::PartName(part);
    }
}

TEST(Puppet, ResurrectedPuppetBlendsBackAndStandsInItsPose) {
    World world;
    Ground(world);
    Humanoid humanoid(world);
    humanoid.Body.Kill();
    world.Seconds(3.0f);
    const Vector3 lying = humanoid.Part(HumanPart::Head).position();

    humanoid.Body.Resurrect();
    // Halfway at 0.25 s means a blend of about 0.5 s. The head must have left the floor by more
    // than 0.2 yet still be short of its standing 1.69; a snap straight to the pose would fail the
    // upper bound.
    world.Seconds(0.25f); // halfway through the blend
    EXPECT_TRUE(humanoid.Body.isBlending());
    const float halfway = humanoid.Part(HumanPart::Head).position().y;
    EXPECT_GT(halfway, lying.y + 0.2f);
    EXPECT_LT(halfway, 1.6f);

    world.Seconds(1.0f);
    EXPECT_FALSE(humanoid.Body.isBlending());
    EXPECT_EQ(humanoid.Body.state(), PuppetState::Alive);
    for (int i = 0; i < 11; ++i) EXPECT_LT(humanoid.DistanceFromPose(i), 0.02f) << humanoid.Body.part(i).Name;
}

TEST(Puppet, KinematicModeFollowsTheAnimatedPoseExactly) {
    World world;
    Humanoid humanoid(world);
    humanoid.Body.SetMode(PuppetMode::Kinematic);
    Entity& arm = PuppetBuilder::Bone(humanoid.Root, HumanPart::UpperArmRight);
    // The last pass has i = 24: the arm is turned by -96 degrees and the root stands at z = 0.48.
    // A forearm beyond z = 0.5 is therefore ahead of the root, which walking alone would not give.
    for (int i = 0; i < 25; ++i) {
        arm.transform().SetLocalRotation(Quaternion::Euler(-4.0f * i, 0, 0)); // raising the arm forwards
        humanoid.Root.transform().SetPosition(Vector3(0, 0, 0.02f * i));     // while walking
        world.Frame(Step);
    }
    // Kinematic parts are placed on the pose rather than driven towards it, so the tolerance is
    // 200 times tighter than the 0.02 allowed to active ones.
    for (int i = 0; i < 11; ++i) EXPECT_LT(humanoid.DistanceFromPose(i), 1e-4f) << humanoid.Body.part(i).Name;
    EXPECT_GT(humanoid.Part(HumanPart::LowerArmRight).position().z, 0.5f); // reaching forwards
}

TEST(Puppet, ActivePuppetPushesWhatItTouches) {
    World world;
    Ground(world);
    Humanoid humanoid(world);
    // Without gravity the ball hangs beside the body, so any sideways speed it has must come from
    // the arm, which swings up to 87 degrees.
    Entity& ball = DynamicSphere(world, "Ball", Vector3(0.6f, 1.2f, 0.0f), 0.15f);
    ball.GetComponent<Rigidbody>()->SetUseGravity(false);
    world.Frame(Step);
    Entity& arm = PuppetBuilder::Bone(humanoid.Root, HumanPart::UpperArmRight);
    for (int i = 0; i < 30; ++i) {
        arm.transform().SetLocalRotation(Quaternion::Euler(0, 0, 3.0f * i)); // swinging the arm out sideways
        world.Frame(Step);
    }
    EXPECT_GT(ball.GetComponent<Rigidbody>()->velocity().x, 0.1f);
}

TEST(Puppet, BrokenLimbFallsAwayWhileTheRestStaysDriven) {
    World world;
    Ground(world);
    Humanoid humanoid(world);
    int         notices = 0;
    std::string torn;
    // The name is copied out of the part, and the counter shows how often the event fires, not
    // just that it does.
    humanoid.Body.OnJointBreak.Subscribe([&](const PuppetPart& part) {
        ++notices;
        torn = part.Name;
    });
    world.Seconds(0.2f);

    humanoid.Body.BreakLimb(PuppetBuilder::Index(HumanPart::UpperArmLeft));
    // Torn off by a hit, a limb flies off with a push; dropped plumb it could come to stand on its end.
    humanoid.Part(HumanPart::UpperArmLeft).AddForce(Vector3(1.0f, 0.0f, 0.0f), ForceMode::VelocityChange);
    world.Seconds(1.5f);

    // Breaking the upper arm gives one notice, for the joint that broke. The forearm goes with it
    // and also stops counting as attached, but raises no notice of its own.
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(torn, "UpperArm.L");
    EXPECT_FALSE(humanoid.Body.part(PuppetBuilder::Index(HumanPart::LowerArmLeft)).Attached);
    EXPECT_LT(humanoid.Part(HumanPart::UpperArmLeft).position().y, 0.3f); // on the ground
    EXPECT_LT(humanoid.Part(HumanPart::LowerArmLeft).position().y, 0.3f);
    for (HumanPart part : {HumanPart::Pelvis, HumanPart::Torso, HumanPart::Head, HumanPart::UpperArmRight,
                           HumanPart::LowerArmRight, HumanPart::LowerLegLeft})
        EXPECT_LT(humanoid.DistanceFromPose(PuppetBuilder::Index(part)), 0.02f) << PuppetBuilder::PartName(part);

    // Index 0 is a real part that cannot be broken off, while 11 is one past the last part; the
    // two mistakes raise different exceptions.
    EXPECT_THROW(humanoid.Body.BreakLimb(0), std::invalid_argument);
    EXPECT_THROW(humanoid.Body.BreakLimb(11), std::out_of_range);
}

TEST(Puppet, JointSnapsUnderTooStrongAHit) {
    World world;
    Humanoid humanoid(world);
    // An impulse of 300 on the head is far above this limit of 20. Only the neck may give way: one
    // notice, and the torso stays attached.
    humanoid.Body.SetBreakImpulse(20.0f);
    int notices = 0;
    humanoid.Body.OnJointBreak.Subscribe([&](const PuppetPart&) { ++notices; });
    world.Seconds(0.2f);
    humanoid.Part(HumanPart::Head).AddForce(Vector3(0, 300, 0), ForceMode::Impulse);
    world.Seconds(0.2f);
    EXPECT_EQ(notices, 1);
    EXPECT_FALSE(humanoid.Body.part(PuppetBuilder::Index(HumanPart::Head)).Attached);
    EXPECT_TRUE(humanoid.Body.part(PuppetBuilder::Index(HumanPart::Torso)).Attached);
}

// The puppet states under which a hit must still register; each becomes one run of the test below.
enum class Condition { Active, Kinematic, Calm, Dead };

class PuppetHits : public testing::TestWithParam<Condition> {};

TEST_P(PuppetHits, ReachThePartsCollidersInEveryMode) {
    World world;
    Ground(world);
    Humanoid humanoid(world);
    std::vector<std::string> lines;
    humanoid.Part(HumanPart::Torso).entity().AddComponent<NoticeLog>(lines);
    switch (GetParam()) {
    case Condition::Active: break;
    case Condition::Kinematic: humanoid.Body.SetMode(PuppetMode::Kinematic); break;
    case Condition::Calm: humanoid.Body.SetKinematicWhenCalm(true); break;
    case Condition::Dead: humanoid.Body.Kill(); break;
    }
    world.Seconds(0.3f);
    // Read after the 0.3 s, because a dead torso has already begun to fall and both the ray and
    // the bullet are aimed at where it is now.
    const Vector3 torso = humanoid.Part(HumanPart::Torso).position();

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(torso + Vector3(0, 0, -5), Vector3::forward, hit));
    EXPECT_EQ(hit.Rigidbody, &humanoid.Part(HumanPart::Torso));

    Entity& bullet = DynamicSphere(world, "Bullet", torso + Vector3(0, 0, -4), 0.03f);
    Rigidbody& body = *bullet.GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    // At 80 units a second the bullet covers 1.6 units in a 0.02 s step, many times its own width,
    // so without continuous detection it could skip the torso. It needs about 0.05 s to arrive.
    body.SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    body.SetVelocity(Vector3(0, 0, 80));
    world.Seconds(0.2f);
    // Exactly one line is expected: a missed hit and a doubled notice both fail.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Torso hit Bullet"), 1);
}

INSTANTIATE_TEST_SUITE_P(Puppet, PuppetHits, testing::Values(Condition::Active, Condition::Kinematic, Condition::Calm, Condition::Dead));

TEST(Puppet, ActivePartsKeepUpWithAWalkingRoot) {
    World world;
    Ground(world);
    Humanoid humanoid(world);
    world.Seconds(0.2f);
    float worst = 0.0f;
    // Frames of 1/60 s do not line up with steps of 0.02 s, so this also covers frames that fall
    // between steps. The root moves 0.05 a frame, so parts trailing by one whole frame would break
    // the 0.01 limit. The first ten frames are left out as the sudden start settles.
    for (int frame = 1; frame <= 120; ++frame) {
        humanoid.Root.transform().SetPosition(Vector3(0, 0, 3.0f * frame / 60.0f)); // as a controller carries it
        world.Frame(1.0f / 60.0f);
        if (frame > 10)
            for (int i = 0; i < 11; ++i) worst = std::max(worst, humanoid.DistanceFromPose(i));
    }
    EXPECT_LT(worst, 0.01f);
}

TEST(Puppet, TornLimbComesBackWithItsJointsOnResurrect) {
    World world;
    Ground(world);
    Humanoid humanoid(world);
    world.Seconds(0.2f);
    // Switching the limb's parts off, as a game tearing the arm away does, breaks both of its joints.
    Entity& upper = humanoid.Part(HumanPart::UpperArmLeft).entity();
    Entity& lower = humanoid.Part(HumanPart::LowerArmLeft).entity();
    upper.SetActive(false);
    lower.SetActive(false);
    world.Seconds(0.2f);
    EXPECT_FALSE(humanoid.Body.part(PuppetBuilder::Index(HumanPart::UpperArmLeft)).Attached);

    // The arm is switched on again while the puppet is dead, so Resurrect finds active parts whose
    // joints are gone and has to join them anew.
    humanoid.Body.Kill();
    upper.SetActive(true);
    lower.SetActive(true);
    humanoid.Body.Resurrect();
    world.Seconds(1.0f);
    for (int i = 0; i < 11; ++i) EXPECT_LT(humanoid.DistanceFromPose(i), 0.02f) << humanoid.Body.part(i).Name;

    // Standing in the pose does not prove that the joints are back, since the drive could hold
    // loose parts there. Once limp, only joints keep the arm within these distances.
    humanoid.Body.Kill(); // the arm hangs on again rather than falling off
    world.Seconds(2.0f);
    const float shoulderToElbow = Vector3::Distance(humanoid.Part(HumanPart::UpperArmLeft).position(),
                                                    humanoid.Part(HumanPart::Torso).position());
    const float elbowToHand = Vector3::Distance(humanoid.Part(HumanPart::LowerArmLeft).position(),
                                                humanoid.Part(HumanPart::UpperArmLeft).position());
    EXPECT_LT(shoulderToElbow, 0.45f);
    EXPECT_LT(elbowToHand, 0.35f);
}

// Calm puppets ride their poses kinematically; a disturbance makes them active for a while, then they settle.
TEST(Puppet, ACalmPuppetIsKinematicUntilDisturbedAndSettlesAgain) {
    World world;
    Ground(world);
    Humanoid humanoid(world);
    humanoid.Body.SetKinematicWhenCalm(true, 0.5f);
    world.Seconds(0.3f);
    Rigidbody& torso = humanoid.Part(HumanPart::Torso);
    EXPECT_FALSE(humanoid.Body.isSimulated());
    EXPECT_TRUE(torso.isKinematic());
    for (int i = 0; i < 11; ++i) EXPECT_LT(humanoid.DistanceFromPose(i), 1e-4f) << humanoid.Body.part(i).Name;

    // Disturb has to come before the push, because a kinematic body ignores forces. The speed is
    // then read without a step in between, so both calls must act at once.
    humanoid.Body.Disturb();
    torso.AddForce(Vector3(0, 0, 20), ForceMode::Impulse);
    EXPECT_TRUE(humanoid.Body.isSimulated());
    EXPECT_GT(torso.velocity().z, 1.0f) << "the push lands on an active part";
    world.Seconds(0.3f);
    // The second call restarts the 0.5 s wait. The next check comes 0.7 s after the first call but
    // only 0.4 s after this one, so the puppet is still simulated; 0.2 s later it is 0.6 s and it
    // has settled.
    humanoid.Body.Disturb(); // a second hit keeps it awake
    world.Seconds(0.4f);
    EXPECT_TRUE(humanoid.Body.isSimulated());
    world.Seconds(0.2f);
    EXPECT_FALSE(humanoid.Body.isSimulated());
    EXPECT_TRUE(torso.isKinematic());

    humanoid.Body.Kill();
    humanoid.Body.Disturb();
    EXPECT_FALSE(torso.isKinematic()) << "the dead go limp whatever their calm";
    // Twice the settling time, so a calm timer still running on a dead puppet would have turned it
    // kinematic by now.
    world.Seconds(1.0f);
    EXPECT_FALSE(torso.isKinematic());
    EXPECT_THROW(humanoid.Body.SetKinematicWhenCalm(true, -1.0f), std::invalid_argument);
}

// A puppet's parts ignore one another (joined or not) but meet another puppet's, unless asked to collide.
TEST(Puppet, PartsCollideWithOtherPuppetsButNotWithEachOther) {
    World    world;
    Ground(world);
    Humanoid one(world), two(world, Vector3(3, 0, 0));
    // Zero stands for no group, so a puppet needs a group of its own that is not zero and that its
    // neighbour does not share.
    const std::uint32_t group = one.Part(HumanPart::Pelvis).ignoreGroup();
    EXPECT_NE(group, 0u);
    for (const PuppetPart& part : one.Body.parts()) EXPECT_EQ(part.Body->ignoreGroup(), group) << part.Name;
    EXPECT_NE(two.Part(HumanPart::Pelvis).ignoreGroup(), group);

    one.Body.SetInternalCollisions(true);
    for (const PuppetPart& part : one.Body.parts()) EXPECT_EQ(part.Body->ignoreGroup(), 0u) << part.Name;
    // Switching back must restore the same group number, not hand out a new one.
    one.Body.SetInternalCollisions(false);
    EXPECT_EQ(one.Part(HumanPart::Head).ignoreGroup(), group);
}
