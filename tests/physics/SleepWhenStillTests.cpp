// Debris that goes to sleep once it lies still.
#include <gtest/gtest.h>

#include "PhysicsTestKit.hpp"
#include "engine/physics/SleepWhenStill.hpp"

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

} // namespace
