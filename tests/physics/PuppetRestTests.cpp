// A dead body stops costing the physics: its parts sleep once still, wake when struck, rest again, and
// past the cap the oldest dead sleep at once.
#include <gtest/gtest.h>

#include "PuppetTestKit.hpp"
#include "engine/physics/PuppetRest.hpp"

namespace physics_test {
namespace {

struct RestingHumanoid : Humanoid {
    PuppetRest& Rest;
    RestingHumanoid(World& world, const Vector3& at) : Humanoid(world, at), Rest(Root.AddComponent<PuppetRest>()) {
        Rest.SetParts(Body);
    }
};

class PuppetRestTest : public testing::Test {
protected:
    void TearDown() override { PuppetRest::SetMaxAwake(40); }
};

TEST_F(PuppetRestTest, ADeadBodySleepsOnceStillWakesWhenStruckAndRestsAgain) {
    World world;
    Ground(world);
    RestingHumanoid humanoid(world, Vector3::zero);
    world.Seconds(0.5f);
    EXPECT_FALSE(humanoid.Rest.resting()) << "the living are left alone";
    humanoid.Body.Kill();
    world.Seconds(0.1f);
    EXPECT_TRUE(humanoid.Rest.resting());
    EXPECT_FALSE(humanoid.Rest.asleep()) << "still falling";
    world.Seconds(4.0f);
    ASSERT_TRUE(humanoid.Rest.asleep());
    const Vector3 lying = humanoid.Part(HumanPart::Torso).position();

    humanoid.Part(HumanPart::Torso).AddForce(Vector3(0, 0, 40), ForceMode::Impulse); // a bullet's push
    world.Seconds(0.1f);
    EXPECT_FALSE(humanoid.Rest.asleep());
    EXPECT_GT(Vector3::Distance(humanoid.Part(HumanPart::Torso).position(), lying), 0.05f) << "the strike moves it";
    world.Seconds(4.0f);
    EXPECT_TRUE(humanoid.Rest.asleep());

    humanoid.Body.Resurrect();
    world.Seconds(0.1f);
    EXPECT_FALSE(humanoid.Rest.resting()) << "back to life: no longer put to rest";
}

// A fallen body sleeps soon after it lands, judged by where it stays; one still falling never does.
TEST_F(PuppetRestTest, AFallenBodySleepsSoonAfterLandingAndAFallingOneNever) {
    World world;
    Ground(world);
    StaticBox(world, "Ledge", Vector3(0, 9.5f, 0), Vector3(2, 1, 2)); // ten units up, over the floor's edge
    RestingHumanoid fallen(world, Vector3::zero);
    RestingHumanoid falling(world, Vector3(30, 10, 30)); // beyond the floor: it falls for good
    world.Seconds(0.3f);
    fallen.Body.Kill();
    fallen.Part(HumanPart::Torso).AddForce(Vector3(0, 0, 20), ForceMode::Impulse); // the killing shot's push
    falling.Body.Kill();
    float slept = -1.0f;
    for (int step = 0; step < 150 && slept < 0.0f; ++step) {
        world.Frames(1, Step);
        EXPECT_FALSE(falling.Rest.asleep()) << "in mid-air at step " << step;
        if (fallen.Rest.asleep()) slept = static_cast<float>(step) * Step;
    }
    EXPECT_GT(slept, 0.0f) << "lying on the floor";
    EXPECT_LT(slept, 2.0f) << "by where it stays, not by its jittering limbs' speeds";
}

TEST_F(PuppetRestTest, PastTheCapTheOldestDeadSleepAtOnce) {
    PuppetRest::SetMaxAwake(1);
    World world;
    Ground(world);
    RestingHumanoid first(world, Vector3(-3, 0, 0)), second(world, Vector3(3, 0, 0));
    world.Seconds(0.2f);
    first.Body.Kill();
    world.Seconds(0.05f);
    second.Body.Kill();
    world.Seconds(0.05f);
    EXPECT_TRUE(first.Rest.asleep()) << "the older of two dead, one allowed awake";
    EXPECT_FALSE(second.Rest.asleep()) << "the newest falls on";
}

} // namespace
} // namespace physics_test
