/*
 * Checks humanoid motion in three stages: poses computed from a phase, the pose picked from an
 * animator's state, and poses written onto a rig of named parts. The pure pose tests need no
 * world; the later ones build one, step it by frames or seconds, then read the result. Walker
 * supplies the state machine, kBindings ties two of its states to motions, and Dummy supplies the
 * parts. Rig and driver tests take their expected rotations from the same pose functions, so they
 * check how poses are chosen and applied and leave the motion formulas to the pose tests.
 */
#include "engine/anim/Animator.hpp"
#include "engine/anim/HumanoidRig.hpp"
#include "engine/anim/PoseDriver.hpp"
#include "engine/anim/ProceduralPose.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using B = HumanBone;

bool Same(const Quaternion& a, const Quaternion& b, float degrees = 0.05f) { return Quaternion::Angle(a, b) < degrees; }

// Bones are compared by angle and the hips by distance, so small float differences pass; the first
// bone that differs decides.
bool SamePose(const Pose& a, const Pose& b) {
    for (int i = 0; i < HumanBoneCount; ++i)
        if (!Same(a.Rotations[static_cast<std::size_t>(i)], b.Rotations[static_cast<std::size_t>(i)])) return false;
    return (a.HipsOffset - b.HipsOffset).magnitude() < 1e-4f;
}

// Where a limb hanging straight down points once the pose turns it: +z is forward.
Vector3 Hanging(const Pose& p, HumanBone bone) { return p[bone] * Vector3::down; }

TEST(ProceduralPose, WalkLoopsSeamlesslyAndHalfACycleMirrorsTheSides) {
    EXPECT_TRUE(SamePose(ProceduralPose::Walk(0.0f), ProceduralPose::Walk(1.0f)));
    // 0.7 is 0.2 plus half a cycle, so what the left side does in one pose the right side must do
    // in the other, and the reverse.
    const Pose a = ProceduralPose::Walk(0.2f);
    const Pose b = ProceduralPose::Walk(0.7f);
    for (auto [left, right] : {std::pair{B::LeftUpperLeg, B::RightUpperLeg}, std::pair{B::LeftLowerLeg, B::RightLowerLeg},
                               std::pair{B::LeftUpperArm, B::RightUpperArm}}) {
        EXPECT_TRUE(Same(a[left], b[right]));
        EXPECT_TRUE(Same(a[right], b[left]));
    }
}

TEST(ProceduralPose, WalkSwingsEachLegAgainstTheOtherAndTheArmsAgainstTheLegs) {
    const Pose p = ProceduralPose::Walk(0.25f);
    EXPECT_GT(Hanging(p, B::LeftUpperLeg).z, 0.3f);  // forward
    EXPECT_LT(Hanging(p, B::RightUpperLeg).z, -0.3f); // back
    EXPECT_LT(Hanging(p, B::LeftUpperArm).z, -0.2f);
    EXPECT_GT(Hanging(p, B::RightUpperArm).z, 0.2f);
    // Same phase as above, where the limbs are well away from rest, so a rest pose here can only
    // come from the zero second argument.
    EXPECT_TRUE(SamePose(ProceduralPose::Walk(0.25f, 0.0f), Pose())); // no stride, no motion
}

TEST(ProceduralPose, OneShotMotionsStartAndEndAtRest) {
    for (float t : {0.0f, 1.0f}) {
        EXPECT_TRUE(SamePose(ProceduralPose::AttackSwing(t), Pose())) << t;
        EXPECT_TRUE(SamePose(ProceduralPose::Hop(t), Pose())) << t;
    }
}

TEST(ProceduralPose, AttackRaisesTheRightArmThenSwingsItDownPastTheHip) {
    EXPECT_GT(Hanging(ProceduralPose::AttackSwing(0.35f), B::RightUpperArm).y, 0.5f); // raised overhead
    EXPECT_LT(Hanging(ProceduralPose::AttackSwing(0.55f), B::RightUpperArm).z, 0.0f); // through, behind the hip
    // The legs stay at rest at the very moment the arm is raised.
    EXPECT_TRUE(Same(ProceduralPose::AttackSwing(0.35f)[B::LeftUpperLeg], Quaternion::identity));
}

TEST(ProceduralPose, HopLiftsTheHipsByItsHeightInMidAir) {
    EXPECT_NEAR(ProceduralPose::Hop(0.5f, 0.4f).HipsOffset.y, 0.4f, 1e-4f);
    EXPECT_LT(ProceduralPose::Hop(0.1f, 0.4f).HipsOffset.y, 0.0f); // crouching first
}

TEST(ProceduralPose, CrawlKeepsTheBodyLowAndTippedForward) {
    for (float phase : {0.0f, 0.3f, 0.8f}) {
        const Pose p = ProceduralPose::Crawl(phase);
        EXPECT_LT(p.HipsOffset.y, -0.4f);
        // The z of a tipped unit vector is the sine of its tilt from upright, so more than 0.8
        // means the body leans over 53 degrees.
        EXPECT_GT((p[B::Hips] * Vector3::up).z, 0.8f);
    }
    EXPECT_TRUE(SamePose(ProceduralPose::Crawl(0.0f), ProceduralPose::Crawl(1.0f)));
}

TEST(ProceduralPose, EvaluateWrapsLoopingTimeAndClampsOneShotTime) {
    // Looping drops the whole cycles: 2.25 becomes 0.25. One-shot time stops at the end instead,
    // so 1.7 counts as 1, where the swing is back at rest.
    EXPECT_TRUE(SamePose(ProceduralPose::Evaluate(PoseMotion::Walk, 2.25f, true), ProceduralPose::Walk(0.25f)));
    EXPECT_TRUE(SamePose(ProceduralPose::Evaluate(PoseMotion::AttackSwing, 1.7f, false), Pose()));
    // The last argument scales the motion: at 2.0 the hop must match one of height 0.6.
    EXPECT_TRUE(SamePose(ProceduralPose::Evaluate(PoseMotion::Hop, 0.5f, false, 2.0f), ProceduralPose::Hop(0.5f, 0.6f)));
}

// ---- reading the animator ---------------------------------------------------------------------

AnimatorController Walker() {
    AnimatorController c;
    c.Parameters = {{"Walk", AnimatorParameterType::Bool}, {"Attack", AnimatorParameterType::Trigger}};
    AnimatorLayer layer;
    // Lengths are in seconds: Walk lasts 1 s, so seconds and phase are equal, while 0.2 s of the
    // 0.5 s Attack is phase 0.4. The trailing false makes Attack play once instead of looping.
    layer.States      = {{"Idle", 2.0f}, {"Walk", 1.0f}, {"Attack", 0.5f, false}};
    // Attack can start from whatever state is current, and returns to Idle without a condition
    // once it has played to its full length.
    layer.Transitions = {{"Idle", "Walk", {AnimatorCondition::IsTrue("Walk")}},
                         {"AnyState", "Attack", {AnimatorCondition::Trigger("Attack")}},
                         {"Attack", "Idle", {}, true, 1.0f}};
    c.Layers = {layer};
    return c;
}

// Idle has no entry on purpose: the tests rely on an unbound state falling back to the idle
// motion.
const std::vector<PoseBinding> kBindings = {{"Walk", PoseMotion::Walk}, {"Attack", PoseMotion::AttackSwing}};

TEST(PoseFromAnimator, FollowsTheCurrentStateAndItsTime) {
    World     world;
    Animator& a = world.CreateEntity("Body").AddComponent<Animator>(Walker());
    a.SetBool("Walk", true);
    // One frame takes the transition, and the quarter second is counted from there. A frame is
    // 1/60 s, so an entry frame that also advanced the walk would put the phase visibly off.
    world.Frames(1);
    world.Seconds(0.25f);
    EXPECT_TRUE(SamePose(ProceduralPose::For(a, 0, kBindings), ProceduralPose::Walk(0.25f)));
    a.SetTrigger("Attack");
    world.Frames(1);
    world.Frames(12); // 0.2 s: 0.4 of the swing
    EXPECT_TRUE(SamePose(ProceduralPose::For(a, 0, kBindings), ProceduralPose::AttackSwing(0.4f)));
    // The start time is a fraction of the state, not seconds: Idle lasts 2 s, yet 0.5 must give
    // the pose at phase 0.5. No frame runs in between, so the new state is read at once.
    a.Play("Idle", 0, 0.5f);
    EXPECT_TRUE(SamePose(ProceduralPose::For(a, 0, kBindings), ProceduralPose::Idle(0.5f))); // unbound: idle
}

// A humanoid of parts, each turned a little at rest so that rest × pose is visible.
struct Dummy {
    Entity& root;
    explicit Dummy(World& world) : root(world.CreateEntity("Dummy")) {
        Entity& hips = world.CreateEntity("Hips", &root.transform());
        hips.transform().SetLocalPosition(Vector3(0, 1, 0));
        for (HumanBone bone : {B::Spine, B::LeftUpperArm, B::LeftUpperLeg, B::RightUpperLeg}) {
            Entity& part = world.CreateEntity(std::string(BoneName(bone)), &hips.transform());
            part.transform().SetLocalRotation(Quaternion::Euler(0, 10, 0));
        }
    }
    // Looks at the root's children first, then below each of them. It returns a reference, so a
    // missing name throws.
    Transform& Part(std::string_view name) const {
        for (Transform* hips : root.transform().children()) {
            if (hips->entity().name() == name) return *hips;
            if (Transform* t = hips->Find(name)) return *t;
        }
        throw std::runtime_error("no part");
    }
};

TEST(HumanoidRigTest, FindsPartsByNameAndAppliesPosesOverTheRestPose) {
    World world;
    Dummy dummy(world);
    Entity& knee = world.CreateEntity("LeftLowerLeg", &dummy.Part("LeftUpperLeg"));
    HumanoidRig rig = HumanoidRig::Find(dummy.root.transform());
    EXPECT_EQ(rig.boundCount(), 6); // hips, spine, left arm, both legs, and the knee deeper in the tree
    EXPECT_EQ(rig.bone(B::LeftLowerLeg), &knee.transform());
    EXPECT_EQ(rig.bone(B::Head), nullptr);

    const Pose walk = ProceduralPose::Walk(0.25f);
    rig.Apply(walk);
    // The rest rotation goes on the left, so the pose turns the bone within its own resting frame;
    // swapping the factors would give another rotation.
    EXPECT_TRUE(Same(dummy.Part("LeftUpperLeg").localRotation(), Quaternion::Euler(0, 10, 0) * walk[B::LeftUpperLeg]));
    EXPECT_LT((dummy.Part("Hips").localPosition() - (Vector3(0, 1, 0) + walk.HipsOffset)).magnitude(), 1e-5f);
    // Applying the rest pose after a walk must bring back the starting rotation. A rig that turned
    // bones from where they are now, not from the recorded rest, would stay in the walk.
    rig.Apply(Pose());
    EXPECT_TRUE(Same(dummy.Part("LeftUpperLeg").localRotation(), Quaternion::Euler(0, 10, 0)));
}

TEST(HumanoidRigTest, ATornOffPartIsSkipped) {
    World world;
    Dummy dummy(world);
    HumanoidRig rig = HumanoidRig::Find(dummy.root.transform());
    // The rig was built while the arm still existed, so it has to notice the loss by itself.
    world.Destroy(dummy.Part("LeftUpperArm").entity());
    world.Frames(1);
    EXPECT_EQ(rig.bone(B::LeftUpperArm), nullptr);
    rig.Apply(ProceduralPose::Walk(0.25f)); // must not touch the destroyed part
    // The leg has left its rest rotation, so the missing arm did not stop the remaining bones from
    // being posed.
    EXPECT_FALSE(Same(dummy.Part("RightUpperLeg").localRotation(), Quaternion::Euler(0, 10, 0)));
}

TEST(PoseDriverTest, PosesTheRigInLateUpdateFromTheAnimatorsStateThatFrame) {
    World     world;
    Dummy     dummy(world);
    Animator& animator = dummy.root.AddComponent<Animator>(Walker());
    dummy.root.AddComponent<PoseDriver>(animator, HumanoidRig::Find(dummy.root.transform()), kBindings);
    world.Frames(1);
    animator.SetTrigger("Attack");
    world.Frames(1); // taken in the animation phase; LateUpdate poses the swing's start, which is rest
    EXPECT_TRUE(animator.IsInState(0, "Attack"));
    world.Frames(12); // 0.4 of the swing: the strike has begun
    const Quaternion expected = Quaternion::Euler(0, 10, 0) * ProceduralPose::AttackSwing(0.4f)[B::LeftUpperArm];
    // Makes sure the expected rotation differs from rest; otherwise an arm that was never posed
    // would pass the next check.
    EXPECT_FALSE(Same(expected, Quaternion::Euler(0, 10, 0)));
    EXPECT_TRUE(Same(dummy.Part("LeftUpperArm").localRotation(), expected));

    // With the animator off the bones must hold their last pose. Had the swing gone on, another
    // 0.2 s would have taken it from 0.4 to 0.8.
    animator.SetEnabled(false);
    const Quaternion frozen = dummy.Part("Spine").localRotation();
    world.Seconds(0.2f);
    EXPECT_TRUE(Same(dummy.Part("Spine").localRotation(), frozen));
}

// Deferred, it only notes what it would play: the bones stay until asked, through states and their
// bindings changing; ending the deferral poses the current choice, the one For gives.
TEST(PoseDriverTest, DeferredItNotesEachChoiceAndPosesOnlyWhenAsked) {
    World     world;
    Dummy     dummy(world);
    Animator& animator = dummy.root.AddComponent<Animator>(Walker());
    auto&     driver   = dummy.root.AddComponent<PoseDriver>(animator, HumanoidRig::Find(dummy.root.transform()), kBindings);
    PoseChoice choice;
    EXPECT_FALSE(driver.CurrentChoice(choice)) << "nothing played yet";
    animator.SetBool("Walk", true);
    world.Frames(2);
    driver.SetDeferred(true);
    const Quaternion held = dummy.Part("LeftUpperLeg").localRotation();
    // Walk is still set to true, so Idle may pass on to Walk during the wait. Comparing with For,
    // not with a fixed pose, holds whichever state is current by then.
    for (const char* state : {"Walk", "Attack", "Idle", "Attack"}) {
        animator.Play(state, 0, 0.3f);
        world.Seconds(0.1f);
        EXPECT_TRUE(Same(dummy.Part("LeftUpperLeg").localRotation(), held)) << state;
        ASSERT_TRUE(driver.CurrentChoice(choice));
        EXPECT_TRUE(SamePose(ProceduralPose::Evaluate(choice), ProceduralPose::For(animator, 0, kBindings))) << state;
    }
    // Poses the bones from the last noted choice, right away and once: the Walk played next leaves
    // them where they are, since the driver is still deferred.
    driver.PoseFor(choice);
    const Quaternion asked = dummy.Part("LeftUpperLeg").localRotation();
    EXPECT_FALSE(Same(asked, held));
    animator.Play("Walk", 0, 0.6f);
    world.Frames(1);
    EXPECT_TRUE(Same(dummy.Part("LeftUpperLeg").localRotation(), asked));
    // No frame runs between this call and the check, so ending the deferral must itself pose the
    // bones.
    driver.SetDeferred(false);
    const Quaternion now = Quaternion::Euler(0, 10, 0) * ProceduralPose::For(animator, 0, kBindings)[B::LeftUpperLeg];
    EXPECT_TRUE(Same(dummy.Part("LeftUpperLeg").localRotation(), now));
}

} // namespace
