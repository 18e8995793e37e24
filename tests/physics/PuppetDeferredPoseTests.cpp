// A calm puppet posed by a PoseDriver leaves its parts' poses out until something needs them. Whenever
// they are read (a part's transform, a body's pose or motion, a ray, a contact, a wake) they must be the
// ones a puppet placing every step gives: the same run with the bones posed eagerly is the reference.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "PuppetTestKit.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/PoseDriver.hpp"
#include "engine/physics/BulletWorld.hpp"

using namespace physics_test;

namespace {

AnimatorController Controller() {
    AnimatorController controller;
    AnimatorLayer      layer;
    layer.DefaultState = "Walk";
    layer.States       = {{"Walk", 1.0f}, {"Attack", 0.8f}};
    controller.Layers  = {layer};
    return controller;
}

const std::vector<PoseBinding> Bindings = {{"Walk", PoseMotion::Walk}, {"Attack", PoseMotion::AttackSwing}};

// Poses the bones every LateUpdate as a PoseDriver does, but is none, so the puppet places every step.
class EagerPose : public Component {
    Ref<Animator> _animator;
    HumanoidRig   _rig;

protected:
    void LateUpdate() override {
        if (Animator* animator = _animator.Get()) _rig.Apply(ProceduralPose::For(*animator, 0, Bindings));
    }

public:
    void Setup(Animator& animator, HumanoidRig rig) {
        _animator = animator;
        _rig      = std::move(rig);
    }
};

struct Played {
    std::vector<float>       Values; // what was read, in order
    std::vector<std::string> Hits;   // what the ball struck, by frame
    bool                     DeferredWhileCalm = false;
    bool                     DeferredAwake     = true;
};

void Add(std::vector<float>& values, const Vector3& v) { values.insert(values.end(), {v.x, v.y, v.z}); }
void Add(std::vector<float>& values, const Quaternion& q) {
    const float sign = q.w < 0.0f ? -1.0f : 1.0f;
    values.insert(values.end(), {q.x * sign, q.y * sign, q.z * sign, q.w * sign});
}

// A walking, turning humanoid with frames of 2.5 steps and of half a step, read only now and then (so
// that many steps go unread), attacking midway, shot at by a fast ball, then disturbed and calm again.
Played Play(bool withDriver) {
    World world;
    Ground(world);
    Humanoid  humanoid(world);
    Animator& animator = humanoid.Root.AddComponent<Animator>(Controller());
    PoseDriver* driver = nullptr;
    if (withDriver) driver = &humanoid.Root.AddComponent<PoseDriver>(animator, humanoid.Rig(), Bindings);
    else humanoid.Root.AddComponent<EagerPose>().Setup(animator, humanoid.Rig());
    humanoid.Body.SetKinematicWhenCalm(true, 0.5f);

    Played run;
    std::vector<std::string> lines;
    NoticeLog*               ballLog = nullptr;
    Transform&               root    = humanoid.Root.transform();
    for (int frame = 0; frame < 120; ++frame) {
        root.SetPositionAndRotation(root.position() + Vector3(0.0f, 0.0f, 0.03f),
                                    Quaternion::Euler(Vector3(0.0f, 0.4f * static_cast<float>(frame), 0.0f)));
        world.Frame(frame % 3 == 0 ? Step * 2.5f : Step * 0.5f);
        if (frame == 40) animator.Play("Attack");
        if (frame == 60) {
            // Aimed at where the torso stands at rest, two units ahead; the ball reads nothing of the puppet.
            Entity& ball = DynamicSphere(world, "Ball", root.TransformPoint(Vector3(0.0f, 1.3f, 2.0f)), 0.03f);
            auto&   body = *ball.GetComponent<Rigidbody>();
            body.SetUseGravity(false);
            body.SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
            body.SetVelocity(root.TransformDirection(Vector3(0.0f, 0.0f, -40.0f)));
            ballLog = &ball.AddComponent<NoticeLog>(lines);
        }
        if (ballLog)
            for (const Collision& hit : ballLog->Collisions) run.Hits.push_back(std::to_string(frame) + " " + hit.Entity->name());
        if (ballLog) ballLog->Collisions.clear();
        if (frame == 50 && driver) run.DeferredWhileCalm = driver->deferred();
        if (frame == 90) humanoid.Body.Disturb();
        if (frame == 95 && driver) run.DeferredAwake = driver->deferred();
        if (frame % 7 == 3) { // a drawn part, and what its children see
            for (const PuppetPart& part : humanoid.Body.parts()) {
                Add(run.Values, part.Body->transform().position());
                Add(run.Values, part.Body->transform().rotation());
            }
        }
        if (frame % 11 == 5) { // a body's pose and motion
            const Rigidbody& arm = humanoid.Part(HumanPart::LowerArmRight);
            Add(run.Values, arm.position());
            Add(run.Values, arm.velocity());
            Add(run.Values, arm.angularVelocity());
        }
        if (frame % 13 == 8) { // a ray across the legs
            RaycastHit hit;
            const bool met = Physics::Raycast(root.TransformPoint(Vector3(-2.0f, 0.5f, 0.0f)), root.right(), hit, 4.0f);
            run.Values.push_back(met ? hit.Distance : -1.0f);
            if (met) run.Hits.push_back(std::to_string(frame) + " ray " + hit.Collider->entity().name());
        }
    }
    return run;
}

// The calm carrier's broadphase box each step of a walk that turns into an attack, the parts read every
// step or never.
std::vector<float> CarrierBoxes(bool readEveryStep) {
    World world;
    Ground(world);
    Humanoid  humanoid(world);
    Animator& animator = humanoid.Root.AddComponent<Animator>(Controller());
    humanoid.Root.AddComponent<PoseDriver>(animator, humanoid.Rig(), Bindings);
    humanoid.Body.SetKinematicWhenCalm(true, 0.2f);
    Transform&         root = humanoid.Root.transform();
    const Rigidbody&   foot = humanoid.Part(HumanPart::LowerLegLeft);
    std::vector<float> boxes;
    for (int frame = 0; frame < 90; ++frame) {
        root.SetPosition(root.position() + Vector3(0.0f, 0.0f, 0.02f));
        world.Frame(Step);
        if (frame == 45) animator.Play("Attack");
        if (readEveryStep) (void)foot.transform().position();
        const btCollisionWorld& bullet = PhysicsWorld::Instance().dynamicsWorld();
        for (int i = 0; i < bullet.getNumCollisionObjects(); ++i) {
            const btCollisionObject& object = *bullet.getCollisionObjectArray()[i];
            if (object.getUserIndex() != CarrierObject) continue;
            const btBroadphaseProxy& proxy = *object.getBroadphaseHandle();
            for (int k = 0; k < 3; ++k) boxes.insert(boxes.end(), {proxy.m_aabbMin[k], proxy.m_aabbMax[k]});
        }
    }
    return boxes;
}

// The calm carriers' broadphase boxes in their puppets' frames, once all of them walk deferred.
struct Walker {
    Entity*  Root = nullptr;
    Puppet*  Body = nullptr;
};

std::vector<float> BoxInFrame(const Walker& walker) {
    std::vector<float>      box;
    const btCollisionWorld& bullet = PhysicsWorld::Instance().dynamicsWorld();
    const Vector3           at     = walker.Root->transform().position();
    for (int i = 0; i < bullet.getNumCollisionObjects(); ++i) {
        const btCollisionObject& object = *bullet.getCollisionObjectArray()[i];
        if (object.getUserIndex() != CarrierObject || object.getUserPointer() == nullptr) continue;
        const btBroadphaseProxy& proxy = *object.getBroadphaseHandle();
        const float              x     = 0.5f * (proxy.m_aabbMin[0] + proxy.m_aabbMax[0]);
        if (std::abs(x - at.x) > 2.0f) continue; // another walker's
        for (int k = 0; k < 3; ++k) box.insert(box.end(), {proxy.m_aabbMin[k] - at[k], proxy.m_aabbMax[k] - at[k]});
    }
    return box;
}

} // namespace

// A horde of one build samples a motion's bounds once: every walker of it gets the box its own sampling
// gives, and a walker built otherwise (longer arms) gets its own, which holds its reach.
TEST(PuppetDeferredPose, WalkersOfOneBuildShareTheirMotionsBoundsAndNoOtherDoes) {
    World world;
    Ground(world);
    PuppetDimensions longArms;
    longArms.UpperArmLength *= 1.6f;
    longArms.LowerArmLength *= 1.6f;
    std::vector<Walker> walkers;
    for (int i = 0; i < 3; ++i) {
        Entity& root = world.CreateEntity("Walker");
        root.transform().SetPosition(Vector3(5.0f * static_cast<float>(i), 0.0f, 0.0f));
        Puppet& body = PuppetBuilder::Build(root, i == 2 ? longArms : PuppetDimensions{});
        Animator& animator = root.AddComponent<Animator>(Controller());
        root.AddComponent<PoseDriver>(animator, PuppetRig(root), Bindings);
        body.SetKinematicWhenCalm(true, 0.2f);
        walkers.push_back({&root, &body});
    }
    world.Seconds(0.5f);
    const std::vector<float> first = BoxInFrame(walkers[0]), second = BoxInFrame(walkers[1]), other = BoxInFrame(walkers[2]);
    ASSERT_EQ(first.size(), 6u);
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_NEAR(first[i], second[i], 1e-5f) << "one build, one box: " << i;
    ASSERT_EQ(other.size(), 6u);
    EXPECT_GT(other[5], first[5] + 0.02f) << "the longer arms swing further forward";
    EXPECT_GT(other[1], first[1]) << "and stand out further";

    // Each box holds every pose of the walk its own parts are placed in.
    for (int step = 0; step < 60; ++step) {
        world.Frame(Step);
        for (const Walker& walker : walkers) {
            const std::vector<float> box = BoxInFrame(walker);
            for (const PuppetPart& part : walker.Body->parts()) {
                const Vector3 at = part.Body->transform().position() - walker.Root->transform().position();
                for (int k = 0; k < 3; ++k) {
                    EXPECT_GE(at[k], box[static_cast<std::size_t>(2 * k)]) << part.Name << " step " << step;
                    EXPECT_LE(at[k], box[static_cast<std::size_t>(2 * k + 1)]) << part.Name << " step " << step;
                }
            }
        }
    }
}

// Reading the poses only works them out: the carrier's box, which pairs it in the broadphase, must not
// depend on which steps were read (a motion's box once grew to hold a pose left from the one before).
TEST(PuppetDeferredPose, TheCarriersBoxIsTheSameWhicheverStepsWereRead) {
    const std::vector<float> read   = CarrierBoxes(true);
    const std::vector<float> unread = CarrierBoxes(false);
    ASSERT_EQ(read.size(), unread.size());
    ASSERT_GT(read.size(), 0u);
    for (std::size_t i = 0; i < read.size(); ++i) ASSERT_EQ(read[i], unread[i]) << "value " << i << " (step " << i / 6 << ")";
}

TEST(PuppetDeferredPose, GivesThePosesAndHitsOfAPuppetPlacingEveryStep) {
    const Played eager    = Play(false);
    const Played deferred = Play(true);
    EXPECT_TRUE(deferred.DeferredWhileCalm) << "the calm puppet should have left its poses out";
    EXPECT_FALSE(deferred.DeferredAwake) << "a disturbed puppet needs its bones every step";
    EXPECT_EQ(deferred.Hits, eager.Hits);
    EXPECT_FALSE(eager.Hits.empty());
    ASSERT_EQ(deferred.Values.size(), eager.Values.size());
    for (std::size_t i = 0; i < eager.Values.size(); ++i) ASSERT_NEAR(deferred.Values[i], eager.Values[i], 1e-4f) << "value " << i;
}
