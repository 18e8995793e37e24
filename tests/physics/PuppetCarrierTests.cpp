// A calm puppet's parts ride one kinematic carrier per layer, out of the broadphase; whatever touches or
// queries them must still meet the parts, and whatever wakes, kills or tears the puppet must get them back.
#include <gtest/gtest.h>

#include "PuppetTestKit.hpp"
#include "engine/physics/BulletWorld.hpp"
#include "engine/physics/ControllerScene.hpp"

using namespace physics_test;

namespace {

// The walking checks rest on this sign: a part that moves with the root should read about -1 on z,
// whether it rides the carrier or has just come off it.
constexpr float WalkSpeed = 1.0f; // towards -z, as a controller carries the root

// Counts what the Bullet world itself holds. Carried parts are not in it, so a calm humanoid on
// the ground reads 2 (ground and carrier), and the same humanoid with its 11 parts back reads 12.
int Objects() { return PhysicsWorld::Instance().dynamicsWorld().getNumCollisionObjects(); }
int Joints() { return PhysicsWorld::Instance().dynamicsWorld().getNumConstraints(); }

// Moves the root before each frame, so that the step already sees the new pose. It adds to the
// current position, so a later call goes on from where the last one ended.
void Walk(World& world, Humanoid& humanoid, int frames) {
    for (int i = 0; i < frames; ++i) {
        humanoid.Root.transform().SetPosition(humanoid.Root.transform().position() + Vector3(0, 0, -WalkSpeed * Step));
        world.Frame(Step);
    }
}

// Returns the world so that it can be used in a base-class initializer: the ground then exists
// before the Humanoid is built, which a statement in the constructor's body would be too late for.
World& WithGround(World& world) {
    Ground(world);
    return world;
}

// A calm humanoid on the ground, walking a little so that its parts move.
struct CalmHumanoid : Humanoid {
    // The ten frames let the puppet settle onto its carrier; tests that build one of these expect
    // the calm state right away, without stepping further themselves.
    explicit CalmHumanoid(World& world) : Humanoid(WithGround(world)) {
        Body.SetKinematicWhenCalm(true, 0.5f);
        Walk(world, *this, 10);
    }
};

// Gravity is off so that the ball flies straight at the height it was aimed at. The entity's name
// is part of what the tests compare, in lines such as "Bullet hit LowerArm.R".
Entity& Ball(World& world, const Vector3& at, float radius, const Vector3& velocity, bool continuous, int layer = 0) {
    Entity& ball = DynamicSphere(world, "Bullet", at, radius);
    ball.SetLayer(layer);
    Rigidbody& body = *ball.GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    if (continuous) body.SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    body.SetVelocity(velocity);
    return ball;
}

} // namespace

struct Shot {
    HumanPart Part;
    float     Speed;
    bool      Continuous; // a fast continuous body first meets the carrier through a contact that names no child
};

class CalmPuppetShots : public testing::TestWithParam<Shot> {};

// Fires a ball at one carried part and checks that both sides are told of the part, not of the
// carrier: the ball through its logged collision, the part through its own notice lines.
TEST_P(CalmPuppetShots, ReportThePartStruckWithItsMotion) {
    const Shot shot = GetParam();
    World      world;
    CalmHumanoid humanoid(world);
    EXPECT_EQ(Objects(), 2) << "the ground and one carrier";
    EXPECT_EQ(Joints(), 0);

    Rigidbody&    part     = humanoid.Part(shot.Part);
    Collider*     collider = part.entity().GetComponent<Collider>();
    const Vector3 at       = part.position();
    // Comparing the whole list also proves that the carrier is not reported beside the part, that
    // the part is not listed twice and that no neighbour is taken in.
    EXPECT_EQ(Physics::OverlapSphere(at, 0.01f), std::vector<Collider*>{collider});

    std::vector<std::string> partLines, ballLines;
    part.entity().AddComponent<NoticeLog>(partLines);
    // The ball starts 1.5 behind the part on z and flies towards +z while the part walks towards
    // -z, so they close at 81 for the fast shots and at 4 for the slow ones.
    Entity& ball = Ball(world, at + Vector3(0, 0, -1.5f), shot.Continuous ? 0.03f : 0.05f, Vector3(0, 0, shot.Speed),
                        shot.Continuous);
    auto& log = ball.AddComponent<NoticeLog>(ballLines);
    Walk(world, humanoid, 40);

    // An assertion that stops the test, because front() on an empty list is undefined.
    ASSERT_FALSE(log.Collisions.empty());
    // Only the first contact is compared, before the bounce changes the ball's motion. With the
    // ball at 80 the expected z is -1 - 80 = -81; a carrier taken as standing still would give
    // -80, well outside the tolerance of 0.05.
    const Collision& hit = log.Collisions.front();
    EXPECT_EQ(hit.Entity, &part.entity());
    EXPECT_EQ(hit.Collider, collider);
    EXPECT_EQ(hit.Rigidbody, &part);
    // The other's velocity (the walking part's) minus the ball's.
    EXPECT_NEAR(hit.RelativeVelocity.z, -WalkSpeed - shot.Speed, 0.05f);
    EXPECT_NEAR(hit.RelativeVelocity.x, 0.0f, 0.05f);
    // Exactly one line over the 40 frames: the struck part must hear of the hit, and must not hear
    // of it twice.
    EXPECT_EQ(std::count(partLines.begin(), partLines.end(), part.entity().name() + " hit Bullet"), 1);
}

INSTANTIATE_TEST_SUITE_P(Puppet, CalmPuppetShots,
                         testing::Values(Shot{HumanPart::Torso, 80.0f, true}, Shot{HumanPart::Head, 80.0f, true},
                                         Shot{HumanPart::LowerArmRight, 80.0f, true},
                                         Shot{HumanPart::LowerLegLeft, 80.0f, true},
                                         Shot{HumanPart::UpperArmLeft, 3.0f, false},
                                         Shot{HumanPart::Pelvis, 3.0f, false}));

TEST(PuppetCarrier, DisturbPutsThePartsBackMovingAsTheyWalkedAndThePushMovesThePart) {
    World        world;
    CalmHumanoid humanoid(world);
    Rigidbody&   arm   = humanoid.Part(HumanPart::LowerArmRight);
    Rigidbody&   elbow = humanoid.Part(HumanPart::UpperArmRight);

    // No frame runs between this call and the checks below, so the parts, their joints and their
    // velocities must be back when it returns.
    humanoid.Body.Disturb();
    EXPECT_EQ(Objects(), 12);
    // Eleven parts joined as a tree need ten joints, one for each part but the root.
    EXPECT_EQ(Joints(), 10);
    EXPECT_TRUE(humanoid.Body.isSimulated());
    EXPECT_NEAR(arm.velocity().z, -WalkSpeed, 0.05f);

    arm.AddForce(Vector3(12, 0, 0), ForceMode::Impulse); // more than the pose's pull takes back in a step
    EXPECT_GT(arm.velocity().x, 5.0f);
    // Taken after the impulse but before the step, so the difference below is what that one frame
    // moved the arm.
    const Vector3 before = arm.position();
    world.Frame(Step);
    EXPECT_GT(arm.position().x, before.x + 0.02f) << "the pose pulls it back from the next step on";
    EXPECT_LT(Vector3::Distance(arm.position(), elbow.position()), 0.4f) << "still held at the elbow";

    // Long enough to calm down again: the 11 parts and 10 joints leave the world, and the pushed
    // arm must be back on its pose as closely as the parts that were left alone.
    Walk(world, humanoid, 45); // calm again
    EXPECT_FALSE(humanoid.Body.isSimulated());
    EXPECT_EQ(Objects(), 2);
    EXPECT_EQ(Joints(), 0);
    for (int i = 0; i < 11; ++i) EXPECT_LT(humanoid.DistanceFromPose(i), 1e-4f) << humanoid.Body.part(i).Name;
}

TEST(PuppetCarrier, KilledWhileCalmTheWholeBodyFallsJoined) {
    World        world;
    CalmHumanoid humanoid(world);
    // Killed straight from the carrier, without a Disturb first, so this call alone has to bring
    // back the bodies and the joints.
    humanoid.Body.Kill();
    EXPECT_EQ(Objects(), 12);
    EXPECT_EQ(Joints(), 10);
    for (const PuppetPart& part : humanoid.Body.parts()) EXPECT_FALSE(part.Body->isKinematic()) << part.Name;
    world.Seconds(3.0f);
    EXPECT_LT(humanoid.Part(HumanPart::Head).position().y, 0.5f);
    // The head being low is not enough, since loose parts would fall too; the distance to the
    // torso shows that the neck joint came back and held.
    EXPECT_LT(Vector3::Distance(humanoid.Part(HumanPart::Head).position(), humanoid.Part(HumanPart::Torso).position()), 0.45f);
}

// As the game tears a limb off (switching its parts off) and as BreakLimb does.
TEST(PuppetCarrier, ALimbTornOffWhileCalmLeavesTheCarrierAndTheRestRidesOn) {
    // Both ways must end alike for the puppet: one notice, the lower arm no longer attached, the
    // other parts still carried. They differ in whether the torn arm stays in the world.
    for (const bool switchOff : {false, true}) {
        SCOPED_TRACE(switchOff ? "switched off" : "BreakLimb");
        World        world;
        CalmHumanoid humanoid(world);
        std::vector<std::string> torn;
        humanoid.Body.OnJointBreak.Subscribe([&](const PuppetPart& part) { torn.push_back(part.Name); });
        Rigidbody& upper = humanoid.Part(HumanPart::UpperArmLeft);
        Rigidbody& lower = humanoid.Part(HumanPart::LowerArmLeft);
        if (switchOff) {
            upper.entity().SetActive(false);
            lower.entity().SetActive(false);
            // Switching entities off tells the puppet nothing directly here, so it gets one frame
            // to find out. The count is then 2, as the switched-off arm is not in the world and
            // the carrier remains.
            Walk(world, humanoid, 1);
            EXPECT_EQ(Objects(), 2);
        } else {
            humanoid.Body.BreakLimb(PuppetBuilder::Index(HumanPart::UpperArmLeft));
            // BreakLimb is checked without a frame in between: ground, carrier, upper arm and
            // lower arm make 4.
            EXPECT_EQ(Objects(), 4) << "the ground, the carrier and the torn arm";
            EXPECT_EQ(Joints(), 1) << "the torn arm keeps its elbow";
            EXPECT_FALSE(upper.isKinematic());
            EXPECT_FALSE(lower.isCarried());
        }
        // Only the part whose joint to the body broke is named. The lower arm goes with it and
        // counts as detached, but gives no notice of its own.
        EXPECT_EQ(torn, std::vector<std::string>{"UpperArm.L"});
        EXPECT_FALSE(humanoid.Body.part(PuppetBuilder::Index(HumanPart::LowerArmLeft)).Attached);

        Walk(world, humanoid, 60);
        // Sixty more frames must not report the same limb again.
        EXPECT_EQ(torn.size(), 1u);
        // The switched-off arm does not fall, so there is a landing place to check only after
        // BreakLimb.
        if (!switchOff) {
            EXPECT_LT(upper.position().y, 0.3f) << "on the ground";
            EXPECT_LT(Vector3::Distance(upper.position(), lower.position()), 0.4f);
        }
        for (HumanPart part : {HumanPart::Pelvis, HumanPart::Head, HumanPart::LowerArmRight, HumanPart::LowerLegLeft})
            EXPECT_LT(humanoid.DistanceFromPose(PuppetBuilder::Index(part)), 1e-4f) << PuppetBuilder::PartName(part);
        EXPECT_TRUE(humanoid.Part(HumanPart::Torso).isCarried());
    }
}

// Takes things away one after another from the same world, so each expected count builds on the
// one before: 2 while carried, then 11 for the ground and the ten parts left without the head.
TEST(PuppetCarrier, PartsPuppetOrHumanoidGoneWhileCalmLeaveNothingBehind) {
    World        world;
    CalmHumanoid humanoid(world);
    std::vector<std::string> torn;
    humanoid.Body.OnJointBreak.Subscribe([&](const PuppetPart& part) { torn.push_back(part.Name); });

    world.Destroy(humanoid.Part(HumanPart::Head).entity());
    Walk(world, humanoid, 3);
    EXPECT_EQ(torn, std::vector<std::string>{"Head"});
    EXPECT_EQ(Objects(), 2);
    EXPECT_EQ(humanoid.Body.part(PuppetBuilder::Index(HumanPart::Head)).Body.Get(), nullptr);

    // A collider gone from a carried part: rays pass where it was, and the part rides on.
    Rigidbody&    shin   = humanoid.Part(HumanPart::LowerLegRight);
    // Fixed before the collider goes. The ray covers two units on either side of the shin, so the
    // two frames walked afterwards cannot carry the shin out of it; a miss then means that the
    // collider is gone.
    const Vector3 behind = shin.position() + Vector3(0, 0, -2);
    EXPECT_TRUE(Physics::Raycast(behind, Vector3::forward, 4.0f));
    world.Destroy(*shin.entity().GetComponent<Collider>());
    Walk(world, humanoid, 2);
    EXPECT_FALSE(Physics::Raycast(behind, Vector3::forward, 4.0f));
    EXPECT_TRUE(shin.isCarried());

    humanoid.Body.SetEnabled(false); // the parts stay where they are, each on its own
    // Ground plus ten parts. The shin still counts although it has lost its collider, because its
    // body is still there.
    EXPECT_EQ(Objects(), 11);
    EXPECT_TRUE(humanoid.Part(HumanPart::Torso).isKinematic());
    humanoid.Body.SetEnabled(true);
    Walk(world, humanoid, 1);
    EXPECT_EQ(Objects(), 2);

    // Destroys only the puppet component, while its parts ride the carrier: the carrier must go
    // and the ten parts must return to the world.
    world.Destroy(humanoid.Body);
    Walk(world, humanoid, 2);
    EXPECT_EQ(Objects(), 11);

    Humanoid other(world, Vector3(3, 0, 0));
    other.Body.SetKinematicWhenCalm(true);
    world.Frames(2, Step);
    // Here the whole humanoid goes while calm, parts and carrier included, so the count must fall
    // back to the 11 from before it was built.
    world.Destroy(other.Root);
    world.Frames(2, Step);
    EXPECT_EQ(Objects(), 11);
}

TEST(PuppetCarrier, PartsOnTwoLayersRideTwoCarriersAndKeepTheirRules) {
    constexpr int ArmLayer = 9, BallLayer = 10;
    World world;
    Physics::IgnoreLayerCollision(ArmLayer, BallLayer);
    Ground(world);
    Humanoid humanoid(world);
    Rigidbody& left  = humanoid.Part(HumanPart::LowerArmLeft);
    Rigidbody& right = humanoid.Part(HumanPart::LowerArmRight);
    // Set before the puppet calms, so that the first grouping already has two layers: the ground
    // and two carriers give the 3 expected below.
    left.entity().SetLayer(ArmLayer);
    humanoid.Body.SetKinematicWhenCalm(true);
    Walk(world, humanoid, 5);
    EXPECT_EQ(Objects(), 3);

    // A ball on a layer the arm ignores flies through it, and through the other arm once it moved there.
    std::vector<std::string> lines;
    // In the first round only the left arm is on the ignored layer, so just the ball aimed at the
    // right arm hits. By the second round the right arm has changed layer while carried, and
    // neither ball may hit.
    for (int round = 0; round < 2; ++round) {
        lines.clear();
        for (Rigidbody* arm : {&left, &right})
            Ball(world, arm->position() + Vector3(0, 0, -1), 0.03f, Vector3(0, 0, 40), true, BallLayer)
                .AddComponent<NoticeLog>(lines);
        Walk(world, humanoid, 10);
        std::erase(lines, "Bullet hit Bullet"); // the last round's balls, still about
        const std::vector<std::string> expected =
            round == 0 ? std::vector<std::string>{"Bullet hit LowerArm.R"} : std::vector<std::string>{};
        EXPECT_EQ(lines, expected) << "round " << round;
        // Changes the layer of a part that is already riding: it has to leave one carrier for the
        // other, or the second round would still report a hit on it.
        right.entity().SetLayer(ArmLayer);
    }
    EXPECT_EQ(Objects(), 3 + 4) << "the four balls flew on";
    RaycastHit hit;
    // The mask lets through the arms' layer alone, so the ray must be matched against that
    // carrier's layer and still name the part it struck.
    EXPECT_TRUE(Physics::Raycast(left.position() + Vector3(0, 0, -2), Vector3::forward, hit, 5.0f, LayerMask::Of(ArmLayer)));
    EXPECT_EQ(hit.Rigidbody, &left);
}

// Controllers sweep against copies of single objects: parts they may meet stay on their own.
TEST(PuppetCarrier, PartsThatACharacterControllerMayMeetRideNoCarrier) {
    constexpr int ControllerLayer = 5;
    World world;
    Ground(world);
    Entity& walker = world.CreateEntity("Walker");
    walker.SetLayer(ControllerLayer);
    // Five units to the side, so the walker never touches the puppet: that their layers may meet
    // is enough to keep the parts off a carrier.
    walker.transform().SetPosition(Vector3(5, 0, 0));
    walker.AddComponent<CharacterController>();
    Humanoid humanoid(world);
    humanoid.Body.SetKinematicWhenCalm(true);
    Rigidbody& torso = humanoid.Part(HumanPart::Torso);
    Walk(world, humanoid, 3);
    EXPECT_FALSE(torso.isCarried());
    EXPECT_TRUE(PhysicsWorld::Instance().controllerScene().Contains(*torso.bulletBody()));

    // With the two layers ignoring each other no controller can meet the parts, so within one
    // frame they move to the carrier and leave the controllers' scene.
    Physics::IgnoreLayerCollision(0, ControllerLayer);
    Walk(world, humanoid, 1);
    EXPECT_TRUE(torso.isCarried());
    EXPECT_FALSE(PhysicsWorld::Instance().controllerScene().Contains(*torso.bulletBody()));

    Physics::IgnoreLayerCollision(0, ControllerLayer, false); // at once, before any sweep
    EXPECT_FALSE(torso.isCarried());
    EXPECT_TRUE(PhysicsWorld::Instance().controllerScene().Contains(*torso.bulletBody()));
    // Further calm frames must not put the torso back on a carrier while the layers may meet, and
    // it must still follow its pose on its own.
    Walk(world, humanoid, 3);
    EXPECT_FALSE(torso.isCarried());
    EXPECT_LT(humanoid.DistanceFromPose(PuppetBuilder::Index(HumanPart::Torso)), 1e-4f);
}

TEST(PuppetCarrier, ATriggerRidingACalmPartFollowsItAndIgnoresItsOwnPart) {
    World      world;
    Ground(world);
    Humanoid   humanoid(world);
    Rigidbody& torso = humanoid.Part(HumanPart::Torso);
    Entity&    sense = world.CreateEntity("Sense", &torso.transform());
    sense.transform().SetLocalPosition(Vector3::zero);
    sense.AddComponent<SphereCollider>(0.21f).SetIsTrigger(true); // reaches the upper arms, not the head or pelvis
    std::vector<std::string> lines;
    sense.AddComponent<NoticeLog>(lines);
    humanoid.Body.SetKinematicWhenCalm(true);
    Walk(world, humanoid, 20);

    ASSERT_TRUE(torso.isCarried());
    // Sorted because the order of the two enters is not part of the rule. The exact list also
    // rules out a repeated enter during the walk and an enter for the torso that the trigger rides
    // on.
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{"Sense enter UpperArm.L", "Sense enter UpperArm.R"}));
    EXPECT_LT(Vector3::Distance(sense.GetComponent<Collider>()->bounds().center, torso.position()), 1e-3f);
}

// Carried parts are placed from the pose hierarchy's local placements where it hangs plainly under the
// root, and from world placements where it does not: either way each part, its body and what queries
// meet must sit where the bent, turned pose puts it.
enum class Holding { Plainly, ScaledRoot, ScaledLimbHolder, BoneOutsideTheRoot };

class CalmPuppetHoldings : public testing::TestWithParam<Holding> {};

TEST_P(CalmPuppetHoldings, PutEveryPartWhereItsBentPoseSays) {
    World    world;
    Ground(world);
    // Away from the origin and, on the next line, turned, so that mixing up local and world
    // placements would show as a wrong position.
    Humanoid humanoid(world, Vector3(2, 0, 1));
    humanoid.Root.transform().SetRotation(Quaternion::Euler(0, 35, 0));
    Entity& shoulder = PuppetBuilder::Bone(humanoid.Root, HumanPart::UpperArmRight);
    Entity& elbow    = PuppetBuilder::Bone(humanoid.Root, HumanPart::LowerArmRight);
    Entity& knee     = PuppetBuilder::Bone(humanoid.Root, HumanPart::LowerLegLeft);
    switch (GetParam()) {
    case Holding::Plainly: break;
    case Holding::ScaledRoot: humanoid.Root.transform().SetLocalScale(Vector3(1.2f, 1.2f, 1.2f)); break;
    case Holding::ScaledLimbHolder: {
        Entity& holder = world.CreateEntity("Holder", &humanoid.Root.transform());
        holder.transform().SetLocalScale(Vector3(1, 2, 1));
        // Hangs the part itself, not its pose bone, under a holder stretched on one axis; its
        // local placement then no longer equals its placement relative to the root.
        humanoid.Part(HumanPart::LowerLegLeft).transform().SetParent(&holder.transform(), true);
        break;
    }
    // The bone no longer moves with the root, so the lower leg's target has to come from where the
    // bone is in the world.
    case Holding::BoneOutsideTheRoot: knee.transform().SetParent(nullptr, true); break;
    }
    humanoid.Body.SetKinematicWhenCalm(true, 0.5f);
    // Each frame bends the pose further before it steps. At the last one, i = 19, the elbow is at
    // -95 degrees, the knee at 57 and the root has moved by 0.2 on x and 0.4 on z.
    for (int i = 0; i < 20; ++i) {
        shoulder.transform().SetLocalRotation(Quaternion::Euler(-4.0f * i, 0, 2.0f * i));
        elbow.transform().SetLocalRotation(Quaternion::Euler(-5.0f * i, 0, 0));
        knee.transform().SetLocalRotation(Quaternion::Euler(3.0f * i, 0, 0));
        humanoid.Root.transform().SetPosition(humanoid.Root.transform().position() + Vector3(0.01f, 0, 0.02f));
        world.Frame(Step);
    }
    // Stops here if some part is on its own, since the comparisons below would then say nothing
    // about carried placement.
    ASSERT_EQ(Objects(), 2) << "every part rides the carrier";

    for (int i = 0; i < 11; ++i) {
        const Rigidbody& body = *humanoid.Body.part(i).Body;
        Vector3          position;
        Quaternion       rotation;
        humanoid.Body.TargetPose(i, position, rotation);
        SCOPED_TRACE(humanoid.Body.part(i).Name);
        // The transform and the body's own pose are compared separately with the target, so that
        // one being right cannot hide the other being stale.
        EXPECT_LT(Vector3::Distance(body.transform().position(), position), 1e-4f);
        EXPECT_LT(Quaternion::Angle(body.transform().rotation(), rotation), 0.05f);
        EXPECT_LT(Vector3::Distance(body.position(), position), 1e-4f);
        EXPECT_LT(Quaternion::Angle(body.rotation(), rotation), 0.05f);
    }
    // A ray along the bent forearm's axis, from beyond its far end, meets that forearm first.
    const Rigidbody& forearm = humanoid.Part(HumanPart::LowerArmRight);
    const Vector3    axis    = forearm.rotation() * Vector3::up;
    RaycastHit       hit;
    // Starts half a unit before the forearm's centre and ends half a unit past it. A forearm left
    // at an earlier bend would be missed, or another part met first.
    ASSERT_TRUE(Physics::Raycast(forearm.position() - axis * 0.5f, axis, hit, 1.0f));
    EXPECT_EQ(hit.Rigidbody, &forearm);
}

INSTANTIATE_TEST_SUITE_P(Puppet, CalmPuppetHoldings,
                         testing::Values(Holding::Plainly, Holding::ScaledRoot, Holding::ScaledLimbHolder,
                                         Holding::BoneOutsideTheRoot));
