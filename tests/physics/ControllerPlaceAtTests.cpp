// Placing a character controller without a sweep: its capsule is where it was put at once, for queries
// and for other controllers, and the next Move starts from there.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "PhysicsTestKit.hpp"

using namespace physics_test;

namespace {
constexpr float StandingY = 1.08f; // height 2, radius 0.5, skin 0.08, on y = 0
}

TEST(CharacterControllerPlaceAt, TheCapsuleIsThereAtOnceAndTheNextMoveStartsFromThere) {
    World world;
    Ground(world);
    StaticBox(world, "Wall", Vector3(6, 1, 0), Vector3(1, 2, 20)); // its face at x = 5.5
    Entity&              body       = world.CreateEntity("Placed");
    CharacterController& controller = body.AddComponent<CharacterController>();
    body.transform().SetPosition(Vector3(0, 2, 0));
    for (int i = 0; i < 30; ++i) {
        controller.Move(Vector3(0, -0.2f, 0));
        world.Frame(Step);
    }
    ASSERT_TRUE(controller.isGrounded());

    controller.PlaceAt(Vector3(3, StandingY, 0));
    EXPECT_EQ(body.transform().position(), Vector3(3, StandingY, 0));
    EXPECT_TRUE(controller.isGrounded()); // the flags of the last Move
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(3, 5, 0), Vector3::down, hit, 10.0f));
    EXPECT_EQ(&hit.Collider->entity(), &body);
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 5, 0), Vector3::down, hit, 3.5f)); // gone from where it stood

    // Another controller walking into it meets it at the new place.
    Entity&              walker = world.CreateEntity("Walker");
    CharacterController& walks  = walker.AddComponent<CharacterController>();
    walker.transform().SetPosition(Vector3(3, StandingY, -3));
    walks.Move(Vector3(0, 0, 3));
    EXPECT_NEAR(walker.transform().position().z, -1.0f - 0.08f, 0.02f);

    // And it walks on from there, up to the wall.
    controller.Move(Vector3(4, 0, 0));
    EXPECT_NEAR(body.transform().position().x, 5.5f - 0.5f - 0.08f, 0.02f);
    EXPECT_THROW(controller.PlaceAt(Vector3(std::nanf(""), 0, 0)), std::invalid_argument);
}
