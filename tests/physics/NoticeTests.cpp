/*
 * Checks which enter, exit and hit notices the physics sends, who hears them and in what order.
 * Tests build a small world, put a NoticeLog on the entities of interest and run fixed steps, then
 * compare the lines written. The logs of one test share one vector, so the order between different
 * entities shows, and comparing the whole list also catches a notice that is missing or sent
 * twice. Where only a later stage matters, the lines are cleared first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsTestKit.hpp"

using namespace physics_test;
using testing::ElementsAre;

namespace {

// A player-sized controller at x, standing on the ground.
Entity& Walker(World& world, std::vector<std::string>& lines, float x) {
    Entity& player = world.CreateEntity("Player");
    player.transform().SetPosition(Vector3(x, 1.1f, 0));
    player.AddComponent<CharacterController>();
    player.AddComponent<NoticeLog>(lines);
    return player;
}

// A static box turned into a trigger, 1 wide in x, so it covers x - 0.5 to x + 0.5 and stands from
// y = 0 to 2.
Entity& TriggerVolume(World& world, std::vector<std::string>& lines, const std::string& name, float x) {
    Entity& volume = StaticBox(world, name, Vector3(x, 1, 0), Vector3(1, 2, 2));
    volume.GetComponent<BoxCollider>()->SetIsTrigger(true);
    volume.AddComponent<NoticeLog>(lines);
    return volume;
}

// One Move per frame, so steps counts both. The extra 0.05 downwards in each move keeps pressing
// the controller onto the ground, since the caller gives only the sideways part.
void Walk(World& world, CharacterController& controller, const Vector3& perStep, int steps) {
    for (int i = 0; i < steps; ++i) {
        controller.Move(perStep + Vector3(0, -0.05f, 0));
        world.Frame(Step);
    }
}

} // namespace

TEST(Notices, ControllerWalkingThroughAVolumeEntersThenExitsOnce) {
    World world;
    std::vector<std::string> lines;
    Ground(world);
    TriggerVolume(world, lines, "Volume", 0.0f);
    CharacterController& controller = *Walker(world, lines, -3.0f).GetComponent<CharacterController>();

    // 60 steps of 0.1 carry the player from x = -3 to 3, right through the volume between -0.5 and
    // 0.5.
    Walk(world, controller, Vector3(0.1f, 0, 0), 60);

    // Both sides hear each notice, the collider registered first before the other.
    EXPECT_THAT(lines, ElementsAre("Volume enter Player", "Player enter Volume", "Volume exit Player", "Player exit Volume"));
    EXPECT_NEAR(controller.transform().position().x, 3.0f, 0.01f); // triggers never block
}

TEST(Notices, LeavingOneVolumeForTheNextExitsBeforeItEnters) {
    World world;
    std::vector<std::string> lines;
    Ground(world);
    TriggerVolume(world, lines, "First", 0.0f);
    TriggerVolume(world, lines, "Second", 1.0f); // touches the first along x = 0.5
    Entity& player = world.CreateEntity("Player");
    player.transform().SetPosition(Vector3(-1.0f, 1, 0));
    player.AddComponent<Rigidbody>().SetIsKinematic(true);
    player.AddComponent<SphereCollider>(0.1f);
    player.AddComponent<NoticeLog>(lines);

    // The last x is 0.25, where the sphere of radius 0.1 reaches 0.35: inside First and still
    // short of Second, which begins at 0.5.
    for (float x = -1.0f; x < 0.5f; x += 0.25f) {
        player.GetComponent<Rigidbody>()->MovePosition(Vector3(x, 1, 0));
        world.Frame(Step);
    }
    // Drops the enter into First, so that only the change of volumes is compared.
    lines.clear();
    // At 0.9 the sphere covers 0.8 to 1.0, so this one move both leaves First and enters Second,
    // and only the order of the notices is left open.
    player.GetComponent<Rigidbody>()->MovePosition(Vector3(0.9f, 1, 0)); // from inside First to inside Second
    world.Frames(2, Step);
    EXPECT_THAT(lines, ElementsAre("First exit Player", "Player exit First", "Second enter Player", "Player enter Second"));
}

// The crate lies wholly inside the volume from the start, yet both are plain static colliders, so
// the overlap must stay silent.
TEST(Notices, PairsNeedABodyOrAController) {
    World world;
    std::vector<std::string> lines;
    TriggerVolume(world, lines, "Volume", 0.0f);
    Entity& crate = StaticBox(world, "Crate", Vector3(0, 1, 0), Vector3(0.5f, 0.5f, 0.5f));
    crate.AddComponent<NoticeLog>(lines);
    world.Frames(10, Step);
    EXPECT_TRUE(lines.empty());
}

TEST(Notices, BallLandingReportsTheOtherSideImpactSpeedAndContacts) {
    World world;
    std::vector<std::string> lines;
    Entity& ground = Ground(world);
    ground.AddComponent<NoticeLog>(lines);
    Entity& ball = DynamicSphere(world, "Ball", Vector3(0, 2, 0));
    ball.AddComponent<NoticeLog>(lines);

    world.Frames(60, Step);

    // One hit for each side: a ball that goes on resting on the ground must not report it again.
    EXPECT_THAT(lines, ElementsAre("Ground hit Ball", "Ball hit Ground"));
    const Collision& toBall = ball.GetComponent<NoticeLog>()->Collisions.at(0);
    EXPECT_EQ(toBall.Collider, ground.GetComponent<Collider>());
    // The ground has a collider but no body, so the ball's notice carries a null Rigidbody, while
    // the ground's notice below names the ball's.
    EXPECT_EQ(toBall.Rigidbody, nullptr);
    EXPECT_EQ(toBall.Entity, &ground);
    // Fell 1.5 units: about 5.4 units per second, and the ground's minus the ball's points up.
    EXPECT_NEAR(toBall.RelativeVelocity.y, std::sqrt(2.0f * 9.81f * 1.5f), 0.25f);
    ASSERT_FALSE(toBall.Contacts.empty());
    // The normal points towards the side that hears the notice: up for the ball, down for the
    // ground.
    EXPECT_NEAR(toBall.Contacts[0].Normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(toBall.Contacts[0].Point.y, 0.0f, 0.05f);
    EXPECT_EQ(toBall.Contacts[0].ThisCollider, ball.GetComponent<Collider>());

    const Collision& toGround = ground.GetComponent<NoticeLog>()->Collisions.at(0);
    EXPECT_EQ(toGround.Rigidbody, ball.GetComponent<Rigidbody>());
    // Both sides get the same impact seen from opposite ends, so the velocity changes sign.
    EXPECT_NEAR(toGround.RelativeVelocity.y, -toBall.RelativeVelocity.y, 1e-4f);
    EXPECT_NEAR(toGround.Contacts.at(0).Normal.y, -1.0f, 1e-3f);
}

// The wheel has the collider and the cart above it the body. Both hear the hit, the collider's own
// entity first. The ground has no log, so its side leaves no line.
TEST(Notices, CollisionNoticesGoToTheBodyOfAChildCollider) {
    World world;
    std::vector<std::string> lines;
    Ground(world);
    Entity& cart = world.CreateEntity("Cart");
    cart.transform().SetPosition(Vector3(0, 2, 0));
    cart.AddComponent<Rigidbody>();
    cart.AddComponent<NoticeLog>(lines);
    Entity& wheel = world.CreateEntity("Wheel", &cart.transform());
    wheel.transform().SetLocalPosition(Vector3(0, -0.5f, 0));
    wheel.AddComponent<SphereCollider>(0.3f);
    wheel.AddComponent<NoticeLog>(lines);
    world.Frames(60, Step);
    EXPECT_THAT(lines, ElementsAre("Wheel hit Ground", "Cart hit Ground"));
}

// Ways a collider can stop touching without moving away.
enum class Leaving { DisableCollider, DeactivateEntity, DestroyEntity };

// Carries nothing but the parameter. Each value of Leaving runs the test below once, in a world of
// its own.
class LeavingVolume : public testing::TestWithParam<Leaving> {};

TEST_P(LeavingVolume, ProducesAnExitForTheOtherSide) {
    World world;
    std::vector<std::string> lines;
    Ground(world);
    Entity& volume = TriggerVolume(world, lines, "Volume", 0.0f);
    Entity& player = Walker(world, lines, 0.0f);
    world.Frames(3, Step);
    // An assert, because an exit means nothing unless the player was first known to be inside.
    ASSERT_THAT(lines, ElementsAre("Volume enter Player", "Player enter Volume"));
    lines.clear();

    switch (GetParam()) {
    case Leaving::DisableCollider: volume.GetComponent<BoxCollider>()->SetEnabled(false); break;
    case Leaving::DeactivateEntity: volume.SetActive(false); break;
    case Leaving::DestroyEntity: world.Destroy(volume); break;
    }
    world.Frames(5, Step);

    // The volume's own entity hears it only while it is still active.
    if (GetParam() == Leaving::DisableCollider)
        EXPECT_THAT(lines, ElementsAre("Volume exit Player", "Player exit Volume"));
    else
        EXPECT_THAT(lines, ElementsAre("Player exit Volume"));
    (void)player;
}

// A new way of leaving must be listed here as well as in the switch above, or it is never run.
INSTANTIATE_TEST_SUITE_P(Notices, LeavingVolume,
                         testing::Values(Leaving::DisableCollider, Leaving::DeactivateEntity, Leaving::DestroyEntity));

TEST(Notices, ReenablingInsideAVolumeEntersAgain) {
    World world;
    std::vector<std::string> lines;
    Ground(world);
    TriggerVolume(world, lines, "Volume", 0.0f);
    CharacterController& controller = *Walker(world, lines, 0.0f).GetComponent<CharacterController>();
    world.Frames(3, Step);
    // Nobody moves in this test: switching the controller off has to end the overlap, and
    // switching it on again has to count as a new one.
    controller.SetEnabled(false);
    world.Frames(3, Step);
    controller.SetEnabled(true);
    world.Frames(3, Step);
    EXPECT_THAT(lines, ElementsAre("Volume enter Player", "Player enter Volume", "Volume exit Player",
                                   "Player exit Volume", "Volume enter Player", "Player enter Volume"));
}

TEST(Notices, IgnoredLayersNeitherCollideNorTrigger) {
    World world;
    std::vector<std::string> lines;
    constexpr int ghosts = 9;
    Physics::IgnoreLayerCollision(ghosts, 0);
    // Asked with the layers the other way round, since ignoring holds for the pair and not for an
    // order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, ghosts));
    Ground(world);
    TriggerVolume(world, lines, "Volume", 0.0f);
    Entity& ghost = DynamicSphere(world, "Ghost", Vector3(0, 3, 0), 0.2f);
    // Set before the first frame, so the ghost never takes part in a step on the default layer.
    ghost.SetLayer(ghosts);
    ghost.AddComponent<NoticeLog>(lines);

    world.Frames(60, Step);
    EXPECT_TRUE(lines.empty());
    EXPECT_LT(ghost.transform().position().y, -1.0f); // fell through the ground

    // Lifting the rule must work for colliders that already exist: the same ghost is put back
    // inside the volume and is noticed.
    Physics::IgnoreLayerCollision(ghosts, 0, false);
    ghost.transform().SetPosition(Vector3(0, 1, 0));
    world.Frames(3, Step);
    EXPECT_THAT(lines, ElementsAre("Volume enter Ghost", "Ghost enter Volume"));
}

TEST(Notices, ChangingLayerWhileTouchingStopsTheContact) {
    World world;
    std::vector<std::string> lines;
    Ground(world);
    TriggerVolume(world, lines, "Volume", 0.0f);
    Entity& ball = DynamicSphere(world, "Ball", Vector3(0, 1, 0), 0.2f);
    // Without gravity the ball hangs still inside the volume, so only the change of layer can end
    // the overlap.
    ball.GetComponent<Rigidbody>()->SetUseGravity(false);
    world.Frames(3, Step);
    // One line and not two, because the ball has no log.
    ASSERT_EQ(lines.size(), 1u);
    Physics::IgnoreLayerCollision(0, 7);
    ball.SetLayer(7); // say, a dead enemy nothing should notice any more
    world.Frames(3, Step);
    EXPECT_THAT(lines, ElementsAre("Volume enter Ball", "Volume exit Ball"));
}

TEST(Notices, TriggerOnABodyMovesWithItAndReportsStaticColliders) {
    World world;
    std::vector<std::string> lines;
    StaticBox(world, "Wall", Vector3(3, 1, 0), Vector3(0.2f, 2, 2)).AddComponent<NoticeLog>(lines);
    Entity& car = world.CreateEntity("Car");
    car.transform().SetPosition(Vector3(0, 1, 0));
    Rigidbody& body = car.AddComponent<Rigidbody>();
    // The car has no solid collider and no gravity pulls it, so nothing stops or turns it on its
    // way through the wall.
    body.SetUseGravity(false);
    Entity& sensor = world.CreateEntity("Sensor", &car.transform());
    sensor.transform().SetLocalPosition(Vector3(1, 0, 0));
    sensor.AddComponent<SphereCollider>(0.3f).SetIsTrigger(true);
    world.Frame(Step);
    body.SetVelocity(Vector3(2, 0, 0));
    world.Frames(60, Step); // the sensor's front reaches the wall's face after 1.6 units, the car passes it
    EXPECT_THAT(lines, ElementsAre("Wall enter Sensor"));
    EXPECT_GT(car.transform().position().x, 2.3f);
}

// The step leaves static objects' boxes alone: a volume moved by its transform has its box set where it
// was placed, so it meets what stands at its new place and lets go of what it left, at once.
TEST(Notices, AVolumeMovedByItsTransformMeetsWhatStandsWhereItGoes) {
    World world;
    std::vector<std::string> lines;
    Ground(world);
    Entity& volume = TriggerVolume(world, lines, "Volume", 0.0f);
    Walker(world, lines, 4.0f);
    world.Frames(10, Step);
    // The player at x = 4 is far from the volume, whose side ends at 0.5.
    ASSERT_TRUE(lines.empty());
    volume.transform().SetPosition(Vector3(4, 1, 0));
    world.Frame(Step);
    EXPECT_THAT(lines, ElementsAre("Volume enter Player", "Player enter Volume"));
    world.Frames(10, Step); // resting there, nothing more
    volume.transform().SetPosition(Vector3(-4, 1, 0));
    world.Frame(Step);
    EXPECT_THAT(lines, ElementsAre("Volume enter Player", "Player enter Volume", "Volume exit Player", "Player exit Volume"));
}

TEST(Notices, GrowingVolumeKeepsWhatIsInsideWithoutNewEnters) {
    World world;
    std::vector<std::string> lines;
    Entity& volume = TriggerVolume(world, lines, "Volume", 0.0f);
    Entity& ball   = DynamicSphere(world, "Ball", Vector3(0, 1, 0), 0.2f);
    ball.GetComponent<Rigidbody>()->SetUseGravity(false);
    Entity& outside = DynamicSphere(world, "Outside", Vector3(1.5f, 1, 0), 0.2f); // reached at scale 2.6
    outside.GetComponent<Rigidbody>()->SetUseGravity(false);
    // The scale runs from 1.0 to 3.0, so the volume's half width grows from 0.5 to 1.5 and passes
    // the outer ball's near side at 1.3. Each step changes the shape, which must not read as an
    // exit and a new enter for the ball already inside.
    for (int i = 0; i <= 20; ++i) {
        volume.transform().SetLocalScale(Vector3::one * (1.0f + 0.1f * i)); // a blast wave growing each step
        world.Frame(Step);
    }
    EXPECT_THAT(lines, ElementsAre("Volume enter Ball", "Volume enter Outside"));
}

TEST(Notices, ScaledBodyGrowsItsShape) {
    World world;
    Ground(world);
    Entity& ball = DynamicSphere(world, "Ball", Vector3(0, 0.05f, 0), 0.5f);
    ball.transform().SetLocalScale(Vector3::zero); // popping in from nothing
    world.Frame(Step);
    for (int i = 1; i <= 10; ++i) {
        // The radius grows by 0.05 a step up to 0.5. The centre starts only 0.05 above the floor,
        // so the contact has to push the ball up as it grows.
        ball.transform().SetLocalScale(Vector3::one * (0.1f * i));
        world.Frame(Step);
    }
    world.Frames(60, Step);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f); // resting on its full radius
}
