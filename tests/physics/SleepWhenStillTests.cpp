// Debris that goes to sleep once it lies still.
#include <gtest/gtest.h>

#include "PhysicsTestKit.hpp"
#include "engine/physics/SleepWhenStill.hpp"

#include <cmath>
#include <stdexcept>

namespace {

using namespace physics_test;

TEST(SleepWhenStillTest, DebrisSleepsOnceItHasLainStillForItsSteps) {
    World   world;
    Ground(world);
    Entity& box = world.CreateEntity("Box");
    box.transform().SetPosition(Vector3(0, 0.5f, 0));
    box.AddComponent<Rigidbody>();
    box.AddComponent<BoxCollider>(Vector3::one);
    auto& sleeper = box.AddComponent<SleepWhenStill>();
    sleeper.SetThresholds(0.3f, 1.5f, 10);
    auto& body = *box.GetComponent<Rigidbody>();
    body.SetVelocity(Vector3(2, 0, 0)); // sliding, then slowing on the floor
    world.Frames(3, Step);
    EXPECT_FALSE(body.IsSleeping());
    world.Frames(60, Step);
    EXPECT_TRUE(body.IsSleeping()) << "well before Bullet's own two seconds of calm";

    EXPECT_THROW(sleeper.SetThresholds(-1.0f, 1.0f, 10), std::invalid_argument);
    EXPECT_THROW(sleeper.SetThresholds(1.0f, 1.0f, 0), std::invalid_argument);
}

// A limb rolling on the floor about its length, slowly enough along the floor, rests once that spin is
// left out; counted, it keeps the limb awake.
TEST(SleepWhenStillTest, ARollAboutTheFreeAxisDoesNotKeepTheLimbAwake) {
    for (const bool free : {false, true}) {
        World   world;
        Ground(world);
        Entity& limb = world.CreateEntity("Limb");
        limb.transform().SetPosition(Vector3(0, 0.05f, 0));
        limb.transform().SetRotation(Quaternion::Euler(0, 0, 90)); // lying along x
        auto& body = limb.AddComponent<Rigidbody>();
        body.SetAngularDrag(0.0f);
        limb.AddComponent<CapsuleCollider>(0.05f, 0.6f, 1);
        auto& sleeper = limb.AddComponent<SleepWhenStill>();
        sleeper.SetThresholds(0.6f, 3.0f, 10);
        if (free) sleeper.SetFreeSpinAxis(Vector3::up);
        world.Frames(10, Step);
        bool slept = false;
        for (int step = 0; step < 30 && !slept; ++step) {
            if (!body.IsSleeping()) body.SetAngularVelocity(Vector3(6, 0, 0)); // about its length: 0.3 m/s on the floor
            world.Frames(1, Step);
            slept = body.IsSleeping();
        }
        EXPECT_EQ(slept, free) << (free ? "spin left out" : "spin counted");
    }
    World world;
    EXPECT_THROW(world.CreateEntity("Bad").AddComponent<SleepWhenStill>().SetFreeSpinAxis(Vector3(NAN, 0, 0)),
                 std::invalid_argument);
}

} // namespace
