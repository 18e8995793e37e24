/*
 * Walks character controllers through small worlds of boxes, ramps, bodies and other controllers,
 * and checks where they end up and which collision flags they report. Most tests drive a player
 * through its Step, which adds gravity to the walk, moves the controller and then runs a world
 * frame. Expected positions follow from the obstacle's face, less the controller's radius and
 * skin. The later tests change layers, positions and bodies between moves, to check that a
 * controller meets the world as it is now.
 */
#include <gtest/gtest.h>

#include "PhysicsTestKit.hpp"

using namespace physics_test;

namespace {

// Height 2, radius 0.5, skin 0.08: standing on y = 0 its centre is at 1.08.
constexpr float StandingY = 1.08f;

// Holds references to an entity and its controller, so the World they were made in must outlive
// it.
struct Player {
    Entity&              Body;
    CharacterController& Controller;
    float                FallSpeed = 0.0f;

    // One frame of a typical game: walk plus accumulated gravity, which resets on the ground.
    CollisionFlags Step(World& world, const Vector3& walk) {
        // On the ground the speed goes back to -1 rather than 0, so the next move still presses
        // down and can find the ground again; with 0 a standing player would have nothing to keep
        // it grounded. The constant is qualified because this method's own name hides it.
        FallSpeed            = Controller.isGrounded() ? -1.0f : FallSpeed - 9.81f * physics_test::Step;
        // The walk is a distance per step, while the fall is a speed and has to be multiplied by
        // the step's time.
        const CollisionFlags flags = Controller.Move(walk + Vector3(0, FallSpeed * physics_test::Step, 0));
        world.Frame(physics_test::Step);
        return flags;
    }
};

Player MakePlayer(World& world, const Vector3& position) {
    Entity& e = world.CreateEntity("Player");
    e.transform().SetPosition(position);
    return Player{e, e.AddComponent<CharacterController>()};
}

} // namespace

TEST(CharacterController, LandsAndStandsOnTheGround) {
    World world;
    Ground(world);
    Player player = MakePlayer(world, Vector3(0, 3, 0));
    for (int i = 0; i < 60; ++i) player.Step(world, Vector3::zero);
    EXPECT_TRUE(player.Controller.isGrounded());
    EXPECT_NEAR(player.Body.transform().position().y, StandingY, 0.01f);
    // FallSpeed stays at -1 on the ground, so a velocity near zero shows that it reports the
    // motion made, not the motion asked for.
    EXPECT_NEAR(player.Controller.velocity().y, 0.0f, 0.01f);
}

TEST(CharacterController, SlidesAlongAWallAndKeepsOnTheGround) {
    World world;
    Ground(world);
    StaticBox(world, "Wall", Vector3(2, 1, 0), Vector3(0.5f, 2, 20));
    Player player = MakePlayer(world, Vector3(0, StandingY, 0));

    bool pressed = false;
    // The |= runs Step every time. With a short-circuiting || the player would stop walking after
    // the first touch.
    for (int i = 0; i < 60; ++i) pressed |= HasAny(player.Step(world, Vector3(0.1f, 0, 0.1f)), CollisionFlags::Sides);

    const Vector3 at = player.Body.transform().position();
    EXPECT_TRUE(pressed);
    EXPECT_NEAR(at.x, 2.0f - 0.25f - 0.5f - 0.08f, 0.01f); // held off the wall by radius and skin
    EXPECT_NEAR(at.z, 6.0f, 0.05f);                          // the sideways part of the walk survives in full
    EXPECT_NEAR(at.y, StandingY, 0.01f);
    EXPECT_TRUE(player.Controller.isGrounded());
}

TEST(CharacterController, StaysPutWhenPushingIntoACorner) {
    World world;
    Ground(world);
    StaticBox(world, "WallX", Vector3(2, 1, 0), Vector3(0.5f, 2, 6));
    StaticBox(world, "WallZ", Vector3(0, 1, 2), Vector3(6, 2, 0.5f));
    Player player = MakePlayer(world, Vector3(0, StandingY, 0));
    // Up to 4.8 in x and 4 in z is asked for, well beyond the 1.17 at which either wall stops it,
    // so the player is in the corner by the end of the loop.
    for (int i = 0; i < 40; ++i) player.Step(world, Vector3(0.12f, 0, 0.1f));
    const Vector3 settled = player.Body.transform().position();
    for (int i = 0; i < 40; ++i) player.Step(world, Vector3(0.12f, 0, 0.1f));
    // Another 40 pushes may shift it by less than a millimetre, which rules out creeping along or
    // trembling between the two walls.
    EXPECT_LT(Vector3::Distance(player.Body.transform().position(), settled), 1e-3f);
    EXPECT_NEAR(settled.x, 1.17f, 0.01f);
    EXPECT_NEAR(settled.z, 1.17f, 0.01f);
}

struct ObstacleCase {
    const char* Name;
    Vector3     Size;
    float       TiltDegrees; // about z, so the top rises towards +x
    bool        Passable;
};

class Obstacles : public testing::TestWithParam<ObstacleCase> {};

TEST_P(Obstacles, ControllerClimbsLowStepsAndGentleSlopesOnly) {
    World world;
    Ground(world);
    const ObstacleCase& c = GetParam();
    // Centred at half its height, an untilted box rests on the ground. Tilting turns it about its
    // centre, which sinks the lower end of a ramp into the ground and leaves no ledge there.
    Entity& obstacle = StaticBox(world, c.Name, Vector3(3, c.Size.y * 0.5f, 0), c.Size);
    obstacle.transform().SetRotation(Quaternion::Euler(0, 0, c.TiltDegrees));
    Player player = MakePlayer(world, Vector3(0, StandingY, 0));
    // Walks 80 * 0.05 = 4 at most, so a player on the low step, which runs from 2 to 4 in x, gets
    // no farther than its far edge.
    for (int i = 0; i < 80; ++i) player.Step(world, Vector3(0.05f, 0, 0));
    EXPECT_EQ(player.Body.transform().position().x > 3.0f, c.Passable) << "stopped at " << player.Body.transform().position().x;
    // On the low step the centre is at 1.08 + 0.2 = 1.28, above the 1.23 asked for here.
    if (c.Passable) EXPECT_GT(player.Body.transform().position().y, StandingY + 0.15f); // climbed, not passed through
    else EXPECT_NEAR(player.Body.transform().position().y, StandingY, 0.05f);
}

// The cases put the highest climbable step between 0.2 and 0.6 and the steepest walkable slope
// between 25 and 60 degrees. The names become part of the test names, so they may hold no spaces
// or dashes.
INSTANTIATE_TEST_SUITE_P(CharacterController, Obstacles,
                         testing::Values(ObstacleCase{"LowStep", {2, 0.2f, 4}, 0, true},
                                         ObstacleCase{"HighStep", {2, 0.6f, 4}, 0, false},
                                         ObstacleCase{"GentleRamp", {6, 0.2f, 4}, 25, true},
                                         ObstacleCase{"SteepRamp", {6, 0.2f, 4}, 60, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(CharacterController, BumpsItsHeadOnACeiling) {
    World world;
    Ground(world);
    StaticBox(world, "Ceiling", Vector3(0, 3, 0), Vector3(4, 0.5f, 4));
    Player player = MakePlayer(world, Vector3(0, StandingY, 0));
    // The ceiling's underside is at 3 - 0.25 = 2.75. A free move would end at 2.08, but the head
    // stops it at 1.67.
    const CollisionFlags flags = player.Controller.Move(Vector3(0, 1, 0));
    EXPECT_TRUE(HasAny(flags, CollisionFlags::Above));
    EXPECT_NEAR(player.Body.transform().position().y, 2.75f - 1.0f - 0.08f, 0.01f);
}

TEST(CharacterController, IsNotPushedByDynamicBodies) {
    World world;
    Ground(world);
    Player player = MakePlayer(world, Vector3(0, StandingY, 0));
    Entity& crate = world.CreateEntity("Crate");
    crate.transform().SetPosition(Vector3(-3, 0.5f, 0));
    Rigidbody& body = crate.AddComponent<Rigidbody>();
    body.SetMass(500.0f);
    crate.AddComponent<BoxCollider>(Vector3(1, 1, 1));
    world.Frame(Step);
    body.SetVelocity(Vector3(8, 0, 0));
    // The walk is zero, so any change in x could only come from the crate.
    for (int i = 0; i < 60; ++i) player.Step(world, Vector3::zero);
    EXPECT_NEAR(player.Body.transform().position().x, 0.0f, 1e-4f);
    // Touching the capsule's side at -0.5, the crate's centre is at -1; the limit leaves 0.1 for
    // overlap.
    EXPECT_LT(crate.transform().position().x, -0.9f); // stopped by the controller, not through it
}

TEST(CharacterController, WalkingIntoABodyStopsAtIt) {
    World world;
    Ground(world);
    Player player = MakePlayer(world, Vector3(0, StandingY, 0));
    StaticBox(world, "Post", Vector3(2, 1, 0), Vector3(0.4f, 2, 0.4f));
    Entity& crate = world.CreateEntity("Crate");
    crate.transform().SetPosition(Vector3(1.2f, 0.5f, 0)); // against the post
    crate.AddComponent<Rigidbody>();
    crate.AddComponent<BoxCollider>(Vector3(0.4f, 1, 2));
    for (int i = 0; i < 60; ++i) player.Step(world, Vector3(0.05f, 0, 0));
    // The crate's near face is at 1.2 - 0.2 = 1, so the player stops at 0.42 of the 3 it tries to
    // walk. Pushing the crate along would take it farther.
    EXPECT_NEAR(player.Body.transform().position().x, 1.0f - 0.5f - 0.08f, 0.02f);
}

TEST(CharacterController, DisabledControllerMovesFreely) {
    World world;
    Ground(world);
    StaticBox(world, "Wall", Vector3(1, 1, 0), Vector3(0.5f, 2, 4));
    Player player = MakePlayer(world, Vector3(0, StandingY, 0));
    player.Controller.SetEnabled(false);
    EXPECT_EQ(player.Controller.Move(Vector3(3, 0, 0)), CollisionFlags::None);
    EXPECT_NEAR(player.Body.transform().position().x, 3.0f, 1e-5f);
    // The ray ends at y = 1, above the ground, so the controller's own capsule is what it would
    // hit if that were still there.
    EXPECT_FALSE(Physics::Raycast(Vector3(3, 5, 0), Vector3::down, 4.0f)); // nothing left to hit
}

TEST(CharacterController, TinyMovesAreIgnored) {
    World world;
    Ground(world);
    Player player = MakePlayer(world, Vector3(0, StandingY, 0));
    // Grounds the controller first, because the ignored move below is expected to go on reporting
    // Below.
    player.Step(world, Vector3::zero);
    ASSERT_TRUE(player.Controller.isGrounded());
    EXPECT_EQ(player.Controller.Move(Vector3(0.0005f, 0, 0)), CollisionFlags::Below);
    EXPECT_FLOAT_EQ(player.Body.transform().position().x, 0.0f);
    EXPECT_THROW(player.Controller.Move(Vector3(NAN, 0, 0)), std::invalid_argument);
    EXPECT_THROW(player.Controller.SetRadius(-1.0f), std::invalid_argument);
}

// Controllers sweep against copies of what may block them; the copies must follow every change.
TEST(CharacterController, WhatBlocksFollowsLayersMovesShapesAndRemoval) {
    World world;
    Ground(world);
    Player player = MakePlayer(world, Vector3(0, StandingY, 0));
    Entity& wall  = StaticBox(world, "Wall", Vector3(2, 1, 0), Vector3(0.5f, 2, 6));
    wall.SetLayer(8);
    // Puts the player at x, runs a frame and walks 40 * 0.1 = 4 in +x. Unhindered it ends at x +
    // 4, which is what the checks for a free path build on.
    const auto walkFrom = [&](float x) {
        player.Body.transform().SetPosition(Vector3(x, StandingY, 0));
        world.Frame(Step);
        for (int i = 0; i < 40; ++i) player.Step(world, Vector3(0.1f, 0, 0));
        return player.Body.transform().position().x;
    };
    const float heldOff = 2.0f - 0.25f - 0.5f - 0.08f;
    EXPECT_NEAR(walkFrom(0), heldOff, 0.02f);

    Physics::IgnoreLayerCollision(0, 8, true);
    EXPECT_GT(walkFrom(0), 3.0f) << "the layer matrix lets it through";
    Physics::IgnoreLayerCollision(0, 8, false);

    wall.transform().SetPosition(Vector3(4, 1, 0));
    // The wall moved by 2, so the stopping place moves from 1.17 to 3.17.
    EXPECT_NEAR(walkFrom(2.5f), heldOff + 2.0f, 0.02f) << "a moved wall blocks where it is now";

    // The wall is still on layer 8 here, so this rule takes effect for it with the SetLayer below.
    Physics::IgnoreLayerCollision(0, 9, true);
    wall.SetLayer(9);
    EXPECT_GT(walkFrom(2.5f), 5.0f) << "the wall's new layer lets it through";
    // Layers 10 and 9 are not set to ignore each other, so the same wall blocks again without
    // having changed itself.
    player.Body.SetLayer(10);
    EXPECT_NEAR(walkFrom(2.5f), heldOff + 2.0f, 0.02f) << "the controller's new layer meets it again";
    player.Body.SetLayer(0);

    // A kinematic body of two boxes: taking one away leaves the other blocking.
    wall.SetLayer(0);
    Entity& gate = world.CreateEntity("Gate");
    gate.transform().SetPosition(Vector3(-4, 1, 0));
    gate.AddComponent<Rigidbody>().SetIsKinematic(true);
    Entity& near = world.CreateEntity("Near", &gate.transform());
    near.AddComponent<BoxCollider>(Vector3(0.5f, 2, 6));
    Entity& far = world.CreateEntity("Far", &gate.transform());
    // Puts this box at x = -6 in the world, so a player coming from -8 meets it before the other
    // one.
    far.transform().SetLocalPosition(Vector3(-2, 0, 0));
    far.AddComponent<BoxCollider>(Vector3(0.5f, 2, 6));
    world.Frame(Step);
    EXPECT_NEAR(walkFrom(-8), -4.0f - 2.0f - 0.25f - 0.5f - 0.08f, 0.02f);
    world.Destroy(far);
    world.Frame(Step);
    // Starts where the removed box would still overlap the capsule, and must now get as far as the
    // remaining box, at -4.83.
    EXPECT_NEAR(walkFrom(-5.5f), -4.0f - 0.25f - 0.5f - 0.08f, 0.02f);
    world.Destroy(gate);
    world.Destroy(wall);
    world.Frame(Step);
    EXPECT_NEAR(walkFrom(-5.5f), -1.5f, 0.02f) << "nothing left in the way: the whole walk";
}

// A controller keeps what it gathered near it over several moves; what changes there since must still stop it.
TEST(CharacterController, MeetsWhatAppearedOrMovedIntoItsWaySinceItsLastMove) {
    struct Case {
        const char* What;
        void (*Change)(World&, Entity& wall, Entity& other);
        float       StopsAt; // the radius and the skin (0.58) short of what it meets, still inside what it kept
    };
    const std::vector<Case> cases = {
        {"a wall made in its way",
         [](World& world, Entity&, Entity&) { StaticBox(world, "New", Vector3(0, 1, 1.2f), Vector3(6, 2, 0.5f)); }, 0.37f},
        {"a wall moved into its way",
         [](World&, Entity& wall, Entity&) {
             wall.transform().SetPosition(Vector3(0, 1, 1.2f));
             // Passes the new position to physics at once, as the player's Step moves the
             // controller before it runs a frame.
             Physics::SyncTransforms();
         },
         0.37f},
        {"another controller walked into its way",
         [](World&, Entity&, Entity& other) { other.GetComponent<CharacterController>()->Move(Vector3(0, 0, -8.5f)); }, 0.42f},
    };
    for (const Case& c : cases) {
        World   world;
        Ground(world);
        // Wall and other controller start far beyond the player's reach, so that what it gathers
        // at first need not hold them.
        Entity& wall   = StaticBox(world, "Wall", Vector3(0, 1, 15), Vector3(6, 2, 0.5f));
        Player  player = MakePlayer(world, Vector3(0, StandingY, 0));
        Player  other  = MakePlayer(world, Vector3(0, StandingY, 10));
        for (int i = 0; i < 5; ++i) player.Step(world, Vector3(0, 0, 0.01f)); // warms up what it keeps
        c.Change(world, wall, other.Body);
        // Asks for 3 in all, so a player that missed the change would end near z = 3.05.
        for (int i = 0; i < 30; ++i) player.Step(world, Vector3(0, 0, 0.1f));
        EXPECT_NEAR(player.Body.transform().position().z, c.StopsAt, 0.01f) << c.What;
        // An unchanged height shows that it was stopped, not lifted onto what it met.
        EXPECT_NEAR(player.Body.transform().position().y, StandingY, 0.01f) << c.What;
    }
}
