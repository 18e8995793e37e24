/*
 * Runs single bodies and small groups of them in fresh worlds and compares their motion with
 * values worked out by hand. Most cases step once before measuring, so that new bodies have
 * entered the simulation, then apply a push or a change and step by a fixed amount. Where gravity
 * would blur the result it is switched off. The cases go from free fall, force modes, drag and
 * explosions to kinematic bodies, teleports, fast bullets and colliders changing owner, and end
 * with ignore groups and the solver setting.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestKit.hpp"

using namespace physics_test;

TEST(Rigidbody, FallsFreelyAtGTimesT) {
    World world;
    Entity&    ball = DynamicSphere(world, "Ball", Vector3(0, 100, 0));
    Rigidbody& body = *ball.GetComponent<Rigidbody>();
    world.Frame(Step); // the first frame's step runs before the body has a frame of its own
    // Position and speed are read after the first frame, so whatever speed that frame gave the
    // ball is part of the sum and need not be zero.
    const Vector3 start = ball.transform().position();
    const Vector3 v0    = body.velocity();

    constexpr int steps = 50;
    world.Frames(steps, Step);

    const float t = steps * Step;
    EXPECT_NEAR(body.velocity().y - v0.y, -9.81f * t, 1e-3f);
    // Bullet integrates semi-implicitly, so the distance runs ahead of ½gt² by at most g·dt·t.
    const float fallen   = start.y - ball.transform().position().y;
    // v0.y points down and is negative, so the minus sign turns it into distance fallen. With t =
    // 1 s the gravity term is 4.905, and the tolerance is 9.81 * 0.02 * 1, about 0.196; stepping
    // with the updated speed overshoots by about half of that.
    const float expected = v0.y * -t + 0.5f * 9.81f * t * t;
    EXPECT_NEAR(fallen, expected, 9.81f * Step * t);
    EXPECT_FLOAT_EQ(ball.transform().position().x, 0.0f);
}

// One force mode and the speed it should give: 0.1 for Force, 5 for Impulse, 0.2 for Acceleration
// and 10 for VelocityChange.
struct ForceCase {
    ForceMode Mode;
    float     ExpectedSpeed; // after one step, for 10 units of push on a body of mass 2
};

class ForceModes : public testing::TestWithParam<ForceCase> {};

TEST_P(ForceModes, ChangeVelocityAsTheirModeSays) {
    World world;
    Entity&    ball = DynamicSphere(world, "Ball", Vector3(0, 5, 0));
    Rigidbody& body = *ball.GetComponent<Rigidbody>();
    // A mass other than 1 is needed to tell the modes apart: at mass 1, Force would equal
    // Acceleration and Impulse would equal VelocityChange.
    body.SetMass(2.0f);
    body.SetUseGravity(false);
    body.SetAngularDrag(0.0f);
    world.Frame(Step);

    body.AddForce(Vector3(10, 0, 0), GetParam().Mode);
    world.Frame(Step);
    EXPECT_NEAR(body.velocity().x, GetParam().ExpectedSpeed, 1e-4f);

    world.Frame(Step); // a force acts for one step only
    // Had the push been kept for a second step, Force would show 0.2 here instead of 0.1.
    EXPECT_NEAR(body.velocity().x, GetParam().ExpectedSpeed, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Rigidbody, ForceModes,
                         testing::Values(ForceCase{ForceMode::Force, 10.0f / 2.0f * 0.02f},
                                         ForceCase{ForceMode::Impulse, 10.0f / 2.0f},
                                         ForceCase{ForceMode::Acceleration, 10.0f * 0.02f},
                                         ForceCase{ForceMode::VelocityChange, 10.0f}));

TEST(Rigidbody, DragTakesItsShareOfVelocityEachStep) {
    World world;
    Rigidbody& body = *DynamicSphere(world, "Ball", Vector3(0, 5, 0)).GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetDrag(2.0f);
    world.Frame(Step);
    body.SetVelocity(Vector3(0, 0, 10));
    world.Frames(10, Step);
    // Each step multiplies the speed by 1 - 2 * 0.02 = 0.96, so ten steps leave about 6.65. Smooth
    // exponential decay would leave about 6.70, which the tolerance rules out.
    EXPECT_NEAR(body.velocity().z, 10.0f * std::pow(1.0f - 2.0f * Step, 10.0f), 1e-3f);
}

TEST(Rigidbody, ExplosionPushesAwayFromTheCentreAndFadesWithDistance) {
    World world;
    Rigidbody& near    = *DynamicSphere(world, "Near", Vector3(1, 0, 0), 0.2f).GetComponent<Rigidbody>();
    Rigidbody& far     = *DynamicSphere(world, "Far", Vector3(0, 0, -3), 0.2f).GetComponent<Rigidbody>();
    Rigidbody& outside = *DynamicSphere(world, "Outside", Vector3(0, 5, 0), 0.2f).GetComponent<Rigidbody>();
    for (Rigidbody* body : {&near, &far, &outside}) body->SetUseGravity(false);
    world.Frame(Step);

    for (Rigidbody* body : {&near, &far, &outside}) body->AddExplosionForce(10.0f, Vector3::zero, 4.0f, 0.0f, ForceMode::Impulse);
    world.Frame(Step);

    // The push falls off linearly with distance: at 1 of 4 units three quarters remain, 7.5, and
    // at 3 of 4 one quarter, 2.5. Distance runs to the ball's centre; measured to its surface at
    // 0.8, the near ball would get 8.
    EXPECT_NEAR(near.velocity().x, 10.0f * (1.0f - 1.0f / 4.0f), 1e-3f);
    EXPECT_NEAR(far.velocity().z, -10.0f * (1.0f - 3.0f / 4.0f), 1e-3f);
    EXPECT_NEAR(near.velocity().y, 0.0f, 1e-4f);
    // At 5 units the ball is beyond the radius of 4 and must get exactly nothing, not a negative
    // push inwards.
    EXPECT_EQ(outside.velocity(), Vector3::zero);
}

TEST(Rigidbody, UpwardsModifierLiftsTheExplosionDirection) {
    World world;
    Rigidbody& body = *DynamicSphere(world, "Ball", Vector3(2, 0, 0), 0.2f).GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    world.Frame(Step);
    // The modifier lowers the centre to (0, -2, 0), so the direction to the ball is (2, 2, 0) and
    // each component gets about 7.07. No step follows, as a velocity change shows at once.
    body.AddExplosionForce(10.0f, Vector3::zero, 0.0f, 2.0f, ForceMode::VelocityChange);
    EXPECT_NEAR(body.velocity().x, body.velocity().y, 1e-4f); // from a point 2 below the centre: 45° upwards
    EXPECT_NEAR(body.velocity().magnitude(), 10.0f, 1e-3f);    // radius 0: no fall-off
}

TEST(Rigidbody, NothingMovesWhileTimeStands) {
    World world;
    Entity& ball = DynamicSphere(world, "Ball", Vector3(0, 10, 0));
    world.Frames(3);
    const Vector3 before = ball.transform().position();
    Time::SetTimeScale(0.0f);
    // Pushed while time stands still: the ball must not move during the pause, yet the push must
    // not be lost either, as the check after time resumes shows.
    ball.GetComponent<Rigidbody>()->AddForce(Vector3(0, 0, 100), ForceMode::Impulse);
    world.Frames(30);
    EXPECT_EQ(ball.transform().position(), before);
    Time::SetTimeScale(1.0f);
    world.Frames(3);
    EXPECT_GT(ball.transform().position().z, before.z);
}

TEST(Rigidbody, FrozenAxesNeitherMoveNorTurn) {
    World world;
    Entity&    box  = world.CreateEntity("Box");
    Rigidbody& body = box.AddComponent<Rigidbody>();
    box.AddComponent<BoxCollider>(Vector3(1, 1, 1));
    // Gravity stays on, so the frozen height is tested against a steady pull as well as the
    // sideways push.
    body.SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    world.Frame(Step);
    body.AddForce(Vector3(3, 0, 0), ForceMode::VelocityChange);
    body.AddTorque(Vector3(0, 5, 0), ForceMode::VelocityChange);
    world.Frames(10, Step);
    // X is left free, and 3 units a second over 0.2 s gives about 0.6. This shows that the
    // constraints hold only the axes they name.
    EXPECT_FLOAT_EQ(box.transform().position().y, 0.0f);
    EXPECT_GT(box.transform().position().x, 0.5f);
    EXPECT_LT(Quaternion::Angle(box.transform().rotation(), Quaternion::identity), 1e-3f);
}

TEST(Rigidbody, KinematicBodyIgnoresForcesFollowsMovesAndPushesOthers) {
    World world;
    Ground(world);
    Entity&    pusher = world.CreateEntity("Pusher");
    pusher.transform().SetPosition(Vector3(-2, 0.5f, 0));
    Rigidbody& kinematic = pusher.AddComponent<Rigidbody>();
    // Kinematic means moved by MovePosition alone: neither gravity nor the upward impulse below
    // may change its height.
    kinematic.SetIsKinematic(true);
    pusher.AddComponent<BoxCollider>(Vector3(1, 1, 1));
    Entity& crate = world.CreateEntity("Crate");
    crate.transform().SetPosition(Vector3(0, 0.5f, 0));
    crate.AddComponent<Rigidbody>();
    crate.AddComponent<BoxCollider>(Vector3(1, 1, 1));
    world.Frames(5, Step);

    kinematic.AddForce(Vector3(0, 100, 0), ForceMode::Impulse);
    // Moves 0.04 a step, 2 units a second. The boxes are 1 wide, so they meet at pass 25 with the
    // pusher at x = -1, and it ends at x = 0.
    for (int i = 1; i <= 50; ++i) {
        kinematic.MovePosition(Vector3(-2.0f + i * 0.04f, 0.5f, 0));
        world.Frame(Step);
    }
    EXPECT_NEAR(pusher.transform().position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(pusher.transform().position().y, 0.5f, 1e-4f);
    // With the pusher's centre at 0 the crate's has to be about 1 away; the bound of 0.9 leaves
    // room for slight overlap.
    EXPECT_GT(crate.transform().position().x, 0.9f); // shoved ahead, not passed through
}

TEST(Rigidbody, SettingTheTransformTeleportsTheBody) {
    World world;
    Entity& ball = DynamicSphere(world, "Ball", Vector3(0, 10, 0));
    world.Frames(20, Step);
    ball.transform().SetPosition(Vector3(5, 50, 0)); // a pool handing the object out again
    world.Frame(Step);
    // The first frame after the move must already show the new place, not a point blended between
    // the old and the new one.
    EXPECT_NEAR(ball.transform().position().x, 5.0f, 1e-4f);
    EXPECT_GT(ball.transform().position().y, 49.0f);
    // The body and its transform have to agree, or the next step would pull the object back to
    // where the body was.
    EXPECT_NEAR(ball.GetComponent<Rigidbody>()->position().y, ball.transform().position().y, 1e-4f);
}

TEST(Rigidbody, ContinuousBulletDoesNotTunnelThroughAThinPart) {
    World world;
    std::vector<std::string> lines;
    Entity& part = world.CreateEntity("Part");
    part.transform().SetPosition(Vector3(0, 1, 0));
    // The part floats without gravity, so it stays in the line of fire between shots.
    part.AddComponent<Rigidbody>().SetUseGravity(false);
    part.AddComponent<BoxCollider>(Vector3(0.2f, 0.2f, 0.2f));
    part.AddComponent<NoticeLog>(lines);

    // Offsets that put the bullet's step boundaries at different places around the part.
    for (float start : {-7.0f, -7.37f, -7.71f, -7.93f}) {
        Entity& bullet = world.CreateEntity("Bullet");
        bullet.transform().SetPosition(Vector3(0, 1, start));
        Rigidbody& body = bullet.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        body.SetMass(0.05f);
        body.SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
        bullet.AddComponent<SphereCollider>(0.03f);
        // At 1.6 units a step the bullet can clear the 0.2 thick part in one go. Unstopped, the
        // first start would take it from z = -0.6 to 1.0, while the last would land it at 0.07,
        // inside the part.
        body.SetVelocity(Vector3(0, 0, 80));
        world.Frames(12, Step);

        // Compared with the part's present position, not with 0, because the hit may have pushed
        // the part along.
        EXPECT_LT(bullet.transform().position().z, part.transform().position().z) << "from z " << start;
        // The spent bullet is removed and a frame is run before the next shot, so it cannot touch
        // the part again or get in the way.
        world.Destroy(bullet);
        world.Frame(Step);
        // Resetting the position alone is not enough: the speed and spin left by the last hit
        // would carry the part off the next bullet's path.
        part.transform().SetPositionAndRotation(Vector3(0, 1, 0), Quaternion::identity);
        part.GetComponent<Rigidbody>()->SetVelocity(Vector3::zero);
        part.GetComponent<Rigidbody>()->SetAngularVelocity(Vector3::zero);
    }
    // The log gathers all four shots, so this asks for one notice per bullet, neither missed nor
    // repeated.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Part hit Bullet"), 4);
}

TEST(Rigidbody, CollidersOnChildrenBelongToTheBody) {
    World world;
    Entity& root = world.CreateEntity("Cart");
    root.transform().SetPosition(Vector3(0, 5, 0));
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    Entity& wheel = world.CreateEntity("Wheel", &root.transform());
    wheel.transform().SetLocalPosition(Vector3(2, 0, 0));
    SphereCollider& sphere = wheel.AddComponent<SphereCollider>(0.5f);
    world.Frame(Step);
    // The body is found on a parent entity, so a collider needs no body of its own to move with
    // one.
    EXPECT_EQ(sphere.attachedRigidbody(), &body);

    body.SetVelocity(Vector3(0, 0, 5));
    world.Frames(10, Step);
    RaycastHit hit;
    // The ray drops at the root's current z, since the wheel has to travel along with the body.
    // The wheel's centre is at y = 5 with radius 0.5, hence the hit at 5.5. The hit names the
    // child's collider but the parent's body.
    ASSERT_TRUE(Physics::Raycast(Vector3(2, 10, root.transform().position().z), Vector3::down, hit));
    EXPECT_EQ(hit.Collider, &sphere);
    EXPECT_EQ(hit.Rigidbody, &body);
    EXPECT_NEAR(hit.Point.y, 5.5f, 1e-3f);

    // Only the body component is destroyed, not the entity, and the reference to it must not be
    // used from here on.
    world.Destroy(body); // the wheel stays behind as a static collider
    world.Frame(Step);
    EXPECT_EQ(sphere.attachedRigidbody(), nullptr);
    EXPECT_TRUE(Physics::Raycast(Vector3(2, 10, root.transform().position().z), Vector3::down, hit));
}

TEST(Rigidbody, ABodyAddedLaterTakesOverTheStaticColliders) {
    World world;
    Ground(world);
    Entity&   crate = StaticBox(world, "Crate", Vector3(0, 3, 0), Vector3(1, 1, 1));
    Collider& box   = *crate.GetComponent<Collider>();
    world.Frame(Step);
    Rigidbody& body = crate.AddComponent<Rigidbody>();
    // Checked without a step in between: the collider changes owner as soon as the body is added.
    EXPECT_EQ(box.attachedRigidbody(), &body);
    world.Frames(100, Step);
    // The drop of 2.5 units takes about 0.7 s and 100 steps give 2 s, so the crate has time to
    // settle. A body that had not taken over the box shape would have nothing to rest on.
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f); // fell as a box, rests on its face
}

TEST(Rigidbody, DeactivatedEntityLeavesPhysicsAndComesBack) {
    World world;
    Ground(world);
    Entity& ball = DynamicSphere(world, "Ball", Vector3(0, 3, 0));
    world.Frame(Step);
    ball.SetActive(false);
    world.Frames(10, Step);
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 10, 0), Vector3::down, 6.5f)); // the ball is gone, the ground is below 10
    // A ball still simulated would have dropped about 0.2 in those ten steps, so staying within
    // 0.05 shows that it was left out.
    EXPECT_NEAR(ball.transform().position().y, 3.0f, 0.05f);
    ball.SetActive(true);
    world.Frames(120, Step);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f); // fell again and rests on the ground
}

TEST(Rigidbody, RejectsNonsenseValues) {
    World world;
    Rigidbody& body = *DynamicSphere(world, "Ball", Vector3::zero).GetComponent<Rigidbody>();
    EXPECT_THROW(body.SetMass(0.0f), std::invalid_argument);
    // NaN needs a check of its own, since comparing it with zero is false either way and a plain
    // test for values of zero or less would let it through.
    EXPECT_THROW(body.SetMass(std::nanf("")), std::invalid_argument);
    EXPECT_THROW(body.SetDrag(-1.0f), std::invalid_argument);
    EXPECT_THROW(body.AddForce(Vector3(INFINITY, 0, 0)), std::invalid_argument);
    // A rejected value leaves the old one in place.
    EXPECT_FLOAT_EQ(body.mass(), 1.0f);
}

// Two balls dropped into each other: a shared group lets them pass, no group or different groups part them.
TEST(Rigidbody, BodiesOfOneIgnoreGroupPassThroughEachOther) {
    // The groups given to the two balls, and whether they should then push each other apart.
    struct Case {
        std::uint32_t A, B;
        bool          Touch;
    };
    const std::uint32_t group = Rigidbody::NewIgnoreGroup(), other = Rigidbody::NewIgnoreGroup();
    ASSERT_NE(group, 0u);
    ASSERT_NE(group, other);
    // Zero means no group, so two zeros still collide although they are equal; only a shared group
    // that is not zero lets the pair through.
    for (const Case& c : {Case{0, 0, true}, Case{group, group, false}, Case{group, other, true}, Case{group, 0, true}}) {
        World world;
        Entity&    low   = DynamicSphere(world, "Low", Vector3(0, 1, 0));
        // The centres are 0.6 apart and the radii 0.5, so the balls start out overlapping.
        // Colliding balls are forced apart to nearly 1, while ignoring ones let the upper ball
        // fall about 1.2 in 0.5 s and end up below the lower one.
        Entity&    high  = DynamicSphere(world, "High", Vector3(0, 1.6f, 0));
        Rigidbody& lowBody = *low.GetComponent<Rigidbody>();
        lowBody.SetUseGravity(false);
        lowBody.SetIgnoreGroup(c.A);
        high.GetComponent<Rigidbody>()->SetIgnoreGroup(c.B);
        world.Seconds(0.5f);
        const float gap = high.transform().position().y - low.transform().position().y;
        if (c.Touch) EXPECT_GT(gap, 0.9f) << c.A << " " << c.B;
        else EXPECT_LT(gap, 0.0f) << c.A << " " << c.B;
    }
}

// Joining a group while the pair is already touching drops the contact, as leaving it brings it back.
TEST(Rigidbody, ChangingTheIgnoreGroupInTheWorldTakesEffectAtOnce) {
    World world;
    Ground(world);
    Entity&    ball = DynamicSphere(world, "Ball", Vector3(0, 0.5f, 0));
    Rigidbody& body = *ball.GetComponent<Rigidbody>();
    Entity&    plank = world.CreateEntity("Plank");
    plank.transform().SetPosition(Vector3(0, 0.05f, 0));
    auto& plankBody = plank.AddComponent<Rigidbody>();
    // Kinematic, so the plank neither falls nor gives way under the ball. Its top is at 0.1, which
    // lifts the resting ball's centre from 0.5 to 0.6.
    plankBody.SetIsKinematic(true);
    plank.AddComponent<BoxCollider>(Vector3(2, 0.1f, 2));
    world.Seconds(0.5f);
    EXPECT_NEAR(ball.transform().position().y, 0.6f, 0.02f); // resting on the plank

    const std::uint32_t group = Rigidbody::NewIgnoreGroup();
    // Both bodies must carry the group: after this first call alone, a group still meets none and
    // they go on colliding.
    body.SetIgnoreGroup(group);
    plankBody.SetIgnoreGroup(group);
    world.Seconds(0.5f);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f); // through the plank, onto the ground
}

TEST(Rigidbody, SolverIterationsAreSixByDefaultAndAtLeastOne) {
    World world;
    EXPECT_EQ(Physics::solverIterations(), 6);
    Physics::SetSolverIterations(10);
    EXPECT_EQ(Physics::solverIterations(), 10);
    EXPECT_THROW(Physics::SetSolverIterations(0), std::invalid_argument);
    // The refused 0 must not overwrite the 10 set before.
    EXPECT_EQ(Physics::solverIterations(), 10);
}
