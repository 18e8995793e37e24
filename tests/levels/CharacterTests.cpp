// The level game's runner: its prefab, its animator graph and the poses it plays.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "content/AssetsDir.hpp"
#include "content/levels/CharacterPrefab.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/RunnerAnimator.hpp"
#include "engine/anim/RunnerPoseDriver.hpp"
#include "engine/anim/RunnerPoses.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"

namespace {

using engine::RunnerAnimator;
using engine::RunnerMotion;
using engine::Vector3;

// Every test gets a fresh world holding one player built from the shipped prefab. Tests either
// pose the rig directly through Show and measure at once, or step the world and let the animator
// and driver choose the pose. Measurements go through Local, so thresholds are in the character's
// own frame and do not depend on where it stands.
class RunnerCharacter : public testing::Test {
protected:
    engine::World   world;
    engine::Entity* player = nullptr;

    void SetUp() override {
        // The root comes first because the prefab on the next line is looked up by path.
        engine::Resources::SetAssetRoot(CONTENT_ASSETS_DIR);
        player = &world.Instantiate(content::levels::LevelPlayerPath);
    }
    // This and Driver dereference without a check; the first test is the one that asserts both
    // components exist.
    engine::Animator&         Animator() { return *player->GetComponent<engine::Animator>(); }
    engine::RunnerPoseDriver& Driver() { return *player->GetComponent<engine::RunnerPoseDriver>(); }
    // A point of the body in the character's own frame (x right, y up from the feet, z forward).
    Vector3 Local(const char* part) { return player->transform().InverseTransformPoint(Find(part).position()); }
    // A missing name is recorded as a failure without stopping the test. The player's own
    // transform is returned so the reference stays valid, and Local then yields the origin.
    engine::Transform& Find(const char* name) {
        engine::Transform* found = FindDeep(player->transform(), name);
        EXPECT_NE(found, nullptr) << name;
        return found ? *found : player->transform();
    }
    // Depth-first search: a child is tested, then its whole subtree, before the next sibling. The
    // root itself is never tested, and with duplicate names the first one met wins.
    static engine::Transform* FindDeep(engine::Transform& root, std::string_view name) {
        for (engine::Transform* child : root.children()) {
            if (child->entity().name() == name) return child;
            if (engine::Transform* deep = FindDeep(*child, name)) return deep;
        }
        return nullptr;
    }
    // Applies the pose straight to the rig with no frame stepped in between, so the caller
    // measures exactly this pose and not one chosen by the driver.
    void Show(const engine::Pose& pose) { Driver().rig().Apply(pose); }
};

TEST_F(RunnerCharacter, ThePrefabCarriesAFullRigAnAnimatorAndAWeaponHandInTheRightFist) {
    ASSERT_NE(player->GetComponent<engine::Animator>(), nullptr);
    ASSERT_NE(player->GetComponent<engine::RunnerPoseDriver>(), nullptr);
    EXPECT_EQ(Driver().rig().boundCount(), engine::HumanBoneCount);
    engine::Transform& hand = Find(content::levels::WeaponHandName);
    EXPECT_TRUE(hand.IsChildOf(Find("RightLowerArm")));
    // The head joint sits below the crown, so 0.35 is added before comparing with the nominal
    // height.
    EXPECT_NEAR(Local("Head").y + 0.35f, content::levels::CharacterHeight, 0.05f);
}

TEST_F(RunnerCharacter, TheAnimatorFollowsRunJumpWinFailAndReset) {
    // One step of a script. A null Bool or Trigger means that input is left untouched, and State
    // is what layer 0 must show afterwards.
    struct Case {
        const char* Bool;
        bool        Value;
        const char* Trigger;
        const char* State;
    };
    // The rows share one animator and depend on their order. Clearing IsJumping leads back to Run,
    // for instance, because IsRunning is still true from the second row.
    const Case cases[] = {
        {nullptr, false, nullptr, "Idle"},
        {"IsRunning", true, nullptr, "Run"},
        {"IsJumping", true, nullptr, "Jump"},
        {"IsJumping", false, nullptr, "Run"},
        {"IsRunning", false, nullptr, "Idle"},
        {nullptr, false, "Win", "Win"},
        {"IsRunning", true, nullptr, "Win"}, // a cheer is left only by a reset
        {nullptr, false, "Reset", "Run"},    // the reset lands in Idle, which the running bool leaves at once
        {nullptr, false, "Fail", "Fail"},
    };
    for (const Case& c : cases) {
        if (c.Bool) Animator().SetBool(c.Bool, c.Value);
        if (c.Trigger) Animator().SetTrigger(c.Trigger);
        // Two frames leave room for a chain of two transitions, as in the reset row, which passes
        // through Idle on its way to Run.
        world.Frames(2);
        EXPECT_TRUE(Animator().IsInState(0, c.State)) << "expected " << c.State << " after " << (c.Bool ? c.Bool : c.Trigger);
    }
}

TEST_F(RunnerCharacter, EveryMotionGivesUnitRotationsAndABoundedHipOffsetAtAnyTime) {
    // Not-a-number joins the negative and past-the-end times below: five motions, looped and not,
    // at nine times give 90 poses that must all be usable.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (RunnerMotion motion : {RunnerMotion::Ready, RunnerMotion::Run, RunnerMotion::Jump, RunnerMotion::Cheer, RunnerMotion::Collapse})
        for (bool loop : {true, false})
            for (float t : {-1.0f, 0.0f, 0.13f, 0.25f, 0.5f, 0.77f, 1.0f, 2.6f, nan}) {
                const engine::Pose p = engine::RunnerPoses::Evaluate(motion, t, loop, 1.0f);
                for (const engine::Quaternion& q : p.Rotations) {
                    // Finiteness is asserted before the length, so a broken component ends the
                    // test here instead of flooding it with failed length checks.
                    ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w));
                    EXPECT_NEAR(std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w), 1.0f, 1e-4f);
                }
                // A not-a-number offset fails too, since it never compares as less than 0.6.
                EXPECT_LT(p.HipsOffset.magnitude(), 0.6f) << static_cast<int>(motion) << " at " << t;
            }
}

TEST_F(RunnerCharacter, TheWeaponHandStaysInFrontOfTheChestWhileReadyRunningAndJumping) {
    for (RunnerMotion motion : {RunnerMotion::Ready, RunnerMotion::Run, RunnerMotion::Jump})
        for (float t = 0.0f; t < 1.0f; t += 0.1f) {
            // The jump is evaluated as a one-shot, while Ready and Run are evaluated as loops.
            Show(engine::RunnerPoses::Evaluate(motion, t, motion != RunnerMotion::Jump));
            const Vector3 hand = Local(content::levels::WeaponHandName);
            EXPECT_GT(hand.z, 0.25f) << static_cast<int>(motion) << " at " << t;
            EXPECT_GT(hand.y, 0.95f) << static_cast<int>(motion) << " at " << t;
            EXPECT_LT(hand.y, 1.6f) << static_cast<int>(motion) << " at " << t;
            // Its forward points where the body faces, not at the sky or the floor.
            const Vector3 aim = player->transform().InverseTransformDirection(Find(content::levels::WeaponHandName).forward());
            // For a unit vector, z above 0.7 means the aim lies within about 45 degrees of
            // straight ahead.
            EXPECT_GT(aim.z, 0.7f) << static_cast<int>(motion) << " at " << t;
        }
}

TEST_F(RunnerCharacter, FeetStayOnTheFloorStandingAndRunningAndLeaveItMidJump) {
    // Estimates the lower foot by hanging 0.48 straight down from the lower of the two lower-leg
    // joints. A joint at 0.48 reads as floor level, and one at 0.60 reads as 0.12 in the air.
    auto lowestFoot = [&] { return std::fmin(Local("LeftLowerLeg").y, Local("RightLowerLeg").y) - 0.48f; };
    for (float t = 0.0f; t < 1.0f; t += 0.05f) {
        Show(engine::RunnerPoses::Ready(t));
        EXPECT_NEAR(lowestFoot(), 0.0f, 0.08f) << "ready at " << t;
        Show(engine::RunnerPoses::Run(t));
        // Running is bounded from below only, because a stride may lift both feet but must not
        // sink them far into the floor.
        EXPECT_GT(lowestFoot(), -0.1f) << "run at " << t;
    }
    Show(engine::RunnerPoses::Jump(0.5f));
    EXPECT_GT(lowestFoot(), 0.1f) << "the legs tuck in the air";
}

TEST_F(RunnerCharacter, TheCheerRaisesBothFistsOverTheHeadAndTheCollapseEndsLowAndFolded) {
    Show(engine::RunnerPoses::Cheer(0.3f));
    const float head = Local("Head").y + 0.2f;
    EXPECT_GT(Local("LeftLowerArm").y, head - 0.2f);
    EXPECT_GT(Local("RightLowerArm").y, head - 0.2f);

    Show(engine::RunnerPoses::Ready(0.0f));
    // Stored before the collapse is applied, because Local reads the live rig and the standing
    // height would be lost.
    const float standingHead = Local("Head").y;
    Show(engine::RunnerPoses::Collapse(1.0f));
    EXPECT_LT(Local("Head").y, standingHead - 0.35f);
    EXPECT_GT(Local("Head").z, 0.1f) << "folds forward";
}

TEST_F(RunnerCharacter, TheDriverBlendsIntoANewStateInsteadOfSnapping) {
    world.Frames(3);
    // Kept as a copy, so it still holds the starting pose after later frames move the rig.
    const engine::Pose ready = Driver().shownPose();
    Animator().SetBool(RunnerAnimator::IsRunning, true);
    world.Frames(1);
    const engine::Pose first = Driver().shownPose();
    // Target gives the unblended pose for the animator's current state, which is what the shown
    // pose should be moving towards.
    const engine::Pose run   = engine::RunnerPoseDriver::Target(Animator(), engine::RunnerAnimator::Bindings());
    // The index is that of the left lower arm, the one joint compared through the rest of the
    // test.
    const auto         leg   = static_cast<std::size_t>(engine::HumanBone::LeftLowerArm);
    const float        whole = engine::Quaternion::Angle(ready.Rotations[leg], run.Rotations[leg]);
    // The two poses must differ clearly at this joint, or the half-way check below would prove
    // nothing.
    ASSERT_GT(whole, 5.0f);
    // One frame in, more than half the turn must remain: if the poses are 40 degrees apart, over
    // 20 must still be left.
    EXPECT_GT(engine::Quaternion::Angle(first.Rotations[leg], run.Rotations[leg]), 0.5f * whole) << "snapped to the run";
    world.Seconds(0.5f);
    const engine::Pose settled = Driver().shownPose();
    // The target is taken again because the run cycle has moved on during the half second; the
    // earlier one would no longer match a settled driver.
    const engine::Pose now     = engine::RunnerPoseDriver::Target(Animator(), engine::RunnerAnimator::Bindings());
    EXPECT_LT(engine::Quaternion::Angle(settled.Rotations[leg], now.Rotations[leg]), 0.5f);
}

} // namespace
