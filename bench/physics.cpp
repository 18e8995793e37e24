// Physics step costs: a crowded scene through our layer and through bare Bullet, puppets walking, rays,
// a crowd of character controllers closing in on a point.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/CharacterController.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/PuppetBuilder.hpp"
#include "engine/physics/RawBulletScene.hpp"
#include "engine/physics/Rigidbody.hpp"

using namespace engine;

namespace {

// Times physics work in fixed steps, each benchmark on a scene it builds and warms up outside the
// timed loop. LayerScene and RawScene take their positions and sizes from the same functions and
// constants, so the difference between their times is the cost of the engine's layer over Bullet.
// The ray benchmark reuses LayerScene, while the puppets and the controller crowd build worlds of
// their own. Results are also given as time per step, ray or frame through inverted rate counters.
constexpr float Step              = Time::FixedDeltaTime;
constexpr int   DynamicBodies     = 500;
constexpr int   KinematicCapsules = 200;
// Untimed steps that let the crates fall and meet the capsules, so the loop doesn't start with
// bodies in free fall.
constexpr int   WarmUpSteps       = 50;
// A fixed count, because a step's cost changes as crates settle and fall asleep. The layer and
// bare Bullet must cover the same stretch of the simulation to be comparable.
constexpr int   MeasuredSteps     = 500;

// Five layers of 10 × 10 crates dropped among the capsules.
Vector3 CrateStart(int i) {
    // Crate 237 has layer 2 and k 37, so it starts at x = 7 * 1.1 - 5 + 0.14 = 2.84, y = 3.0, z =
    // 3 * 1.1 - 5 + 0.1 = -1.6. The small shift per layer keeps the crates from dropping exactly
    // on top of each other.
    const int layer = i / 100, k = i % 100;
    return Vector3((k % 10) * 1.1f - 5.0f + 0.07f * layer, 0.6f + layer * 1.2f, (k / 10) * 1.1f - 5.0f + 0.05f * layer);
}
const Vector3 CrateSize(0.5f, 0.5f, 0.5f);

// Capsules on a 20 × 10 grid, each walking a small circle.
Vector3 CapsuleAt(int i, float time) {
    // Capsule 25 is in column 5 of row 1, so it circles round x = -4.75, z = -4.4.
    const Vector3 center((i % 20) * 1.05f - 10.0f, 0.95f, (i / 20) * 1.1f - 5.5f);
    // Adding the index puts neighbours at different points of their circles. At 2 radians a second
    // and radius 0.4 a capsule moves at 0.8 units a second.
    const float   phase = time * 2.0f + static_cast<float>(i);
    return center + Vector3(std::cos(phase), 0.0f, std::sin(phase)) * 0.4f;
}
constexpr float CapsuleRadius = 0.25f;
constexpr float CapsuleHeight = 1.8f;

// The crowded scene built from engine entities. The world owns the bodies; the two lists only
// point at them, for moving the capsules and counting awake crates.
struct LayerScene {
    World                   world;
    std::vector<Rigidbody*> capsules;
    std::vector<Rigidbody*> crates;
    float                   time = 0.0f;

    LayerScene() {
        Entity& ground = world.CreateEntity("Ground");
        ground.transform().SetPosition(Vector3(0, -0.5f, 0));
        ground.AddComponent<BoxCollider>(Vector3(100, 1, 100));
        for (int i = 0; i < DynamicBodies; ++i) {
            Entity& crate = world.CreateEntity("Crate");
            crate.transform().SetPosition(CrateStart(i));
            crates.push_back(&crate.AddComponent<Rigidbody>());
            crate.AddComponent<BoxCollider>(CrateSize);
        }
        for (int i = 0; i < KinematicCapsules; ++i) {
            Entity& capsule = world.CreateEntity("Capsule");
            capsule.transform().SetPosition(CapsuleAt(i, 0.0f));
            Rigidbody& body = capsule.AddComponent<Rigidbody>();
            body.SetIsKinematic(true);
            capsule.AddComponent<CapsuleCollider>(CapsuleRadius, CapsuleHeight);
            capsules.push_back(&body);
        }
        // PhysicsStep leaves out the world's frame, so the new components get one here before any
        // bare step.
        world.Frame(Step);
    }

    void MoveCapsules() {
        // Each target is worked out from the total time, not from the last position, so no error
        // builds up.
        time += Step;
        for (int i = 0; i < KinematicCapsules; ++i) capsules[static_cast<std::size_t>(i)]->MovePosition(CapsuleAt(i, time));
    }

    // Sets the capsules' targets first, so that this step carries them there, then runs the
    // physics without the component phases of a whole frame.
    void PhysicsStep() {
        MoveCapsules();
        PhysicsWorld& physics = PhysicsWorld::Instance();
        physics.FixedStep(Step);
        physics.AfterFixedStep();
    }

    // Counts crates only; the capsules are driven by hand and left out.
    int Awake() const {
        int awake = 0;
        for (const Rigidbody* crate : crates) awake += crate->IsSleeping() ? 0 : 1;
        return awake;
    }
};

// The twin of LayerScene without entities. A change to the ground, the counts or the order of
// moving and stepping in one must be made in the other.
struct RawScene {
    RawBulletScene   bullet;
    std::vector<int> capsules;
    float            time = 0.0f;

    RawScene() {
        bullet.AddStaticBox(Vector3(0, -0.5f, 0), Vector3(100, 1, 100));
        // The returned handles aren't kept, since crates are never moved by hand; the capsules'
        // are.
        for (int i = 0; i < DynamicBodies; ++i) bullet.AddDynamicBox(CrateStart(i), CrateSize, 1.0f);
        for (int i = 0; i < KinematicCapsules; ++i)
            capsules.push_back(bullet.AddKinematicCapsule(CapsuleAt(i, 0.0f), CapsuleRadius, CapsuleHeight));
    }

    void StepOnce() {
        time += Step;
        for (int i = 0; i < KinematicCapsules; ++i) bullet.MoveKinematic(capsules[static_cast<std::size_t>(i)], CapsuleAt(i, time));
        bullet.Step(Step);
    }
};

void PerStep(benchmark::State& state, int awake) {
    state.counters["awake"] = static_cast<double>(awake);
    state.counters["step"]  = benchmark::Counter(static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Our layer's fixed step alone: sync in, Bullet's step, sync back, notices.
void BM_LayerPhysicsStep(benchmark::State& state) {
    LayerScene scene;
    for (int i = 0; i < WarmUpSteps; ++i) scene.PhysicsStep();
    for (auto _ : state) scene.PhysicsStep();
    PerStep(state, scene.Awake());
}
// Each repetition calls the function again and so starts from a newly built scene.
BENCHMARK(BM_LayerPhysicsStep)->Iterations(MeasuredSteps)->Repetitions(3)->Unit(benchmark::kMillisecond);

// The same step as a game frame sees it, with the core's component phases around it.
void BM_LayerWorldFrame(benchmark::State& state) {
    LayerScene scene;
    for (int i = 0; i < WarmUpSteps; ++i) {
        scene.MoveCapsules();
        // The frame lasts exactly one fixed step, to match one call of PhysicsStep.
        scene.world.Frame(Step);
    }
    for (auto _ : state) {
        scene.MoveCapsules();
        scene.world.Frame(Step);
    }
    PerStep(state, scene.Awake());
}
BENCHMARK(BM_LayerWorldFrame)->Iterations(MeasuredSteps)->Repetitions(3)->Unit(benchmark::kMillisecond);

// Bare Bullet stepping the same scene.
void BM_RawBulletStep(benchmark::State& state) {
    RawScene scene;
    for (int i = 0; i < WarmUpSteps; ++i) scene.StepOnce();
    for (auto _ : state) scene.StepOnce();
    PerStep(state, scene.bullet.AwakeBodies());
}
BENCHMARK(BM_RawBulletStep)->Iterations(MeasuredSteps)->Repetitions(3)->Unit(benchmark::kMillisecond);

// A thousand downward rays over the crowded scene, per iteration.
void BM_Raycasts(benchmark::State& state) {
    LayerScene scene;
    // The scene isn't stepped again after this, so each iteration casts the same rays at the same
    // bodies.
    for (int i = 0; i < WarmUpSteps; ++i) scene.PhysicsStep();
    RaycastHit hit;
    int        hits = 0;
    // The rays form a grid of 40 by 25, half a unit apart, from x = -10 to 9.5 and z = -6 to 6.
    // They start at height 10, above the top crate layer's 5.4.
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i)
            hits += Physics::Raycast(Vector3((i % 40) * 0.5f - 10.0f, 10.0f, (i / 40) * 0.5f - 6.0f), Vector3::down, hit) ? 1 : 0;
    // Uses the result, so the compiler can't drop the casts.
    benchmark::DoNotOptimize(hits);
    // Counts rays and not iterations: an iteration of 800 µs shows as 0.8 µs a ray.
    state.counters["ray"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1000.0,
                                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Raycasts)->Unit(benchmark::kMicrosecond);

// Sixty puppets in active mode walking: pose bones swung procedurally, the pose carried forwards.
void BM_PuppetsWalking(benchmark::State& state) {
    World   world;
    Entity& ground = world.CreateEntity("Ground");
    ground.transform().SetPosition(Vector3(0, -0.5f, 0));
    ground.AddComponent<BoxCollider>(Vector3(200, 1, 200));
    // Legs holds left upper, left lower, right upper, right lower; Arms holds left, right. The
    // walk below relies on this order.
    struct Walker {
        Entity* Pose;
        Entity* Legs[4];
        Entity* Arms[2];
    };
    std::vector<Walker> walkers;
    for (int i = 0; i < 60; ++i) {
        Entity& root = world.CreateEntity("Humanoid");
        root.transform().SetPosition(Vector3((i % 10) * 2.0f - 10.0f, 0, (i / 10) * 3.0f - 9.0f));
        PuppetBuilder::Build(root);
        // The pelvis's parent carries the whole pose, so moving it takes all the bones forwards.
        walkers.push_back(Walker{&PuppetBuilder::Bone(root, HumanPart::Pelvis).transform().parent()->entity(),
                                 {&PuppetBuilder::Bone(root, HumanPart::UpperLegLeft), &PuppetBuilder::Bone(root, HumanPart::LowerLegLeft),
                                  &PuppetBuilder::Bone(root, HumanPart::UpperLegRight), &PuppetBuilder::Bone(root, HumanPart::LowerLegRight)},
                                 {&PuppetBuilder::Bone(root, HumanPart::UpperArmLeft), &PuppetBuilder::Bone(root, HumanPart::UpperArmRight)}});
    }
    world.Frame(Step);
    float time = 0.0f;
    auto  walk = [&] {
        time += Step;
        // One full stride takes 2π / 6, about 1.05 seconds.
        const float swing = std::sin(time * 6.0f);
        for (Walker& w : walkers) {
            w.Pose->transform().SetLocalPosition(Vector3(0, 0, time * 1.0f));
            // At swing 1 the left thigh is at -30 degrees with its knee at 40, and the right thigh
            // at 30 with its knee at 0; at -1 the sides change over. The max keeps a knee from
            // bending the wrong way. Each arm swings against the leg on its own side.
            w.Legs[0]->transform().SetLocalRotation(Quaternion::Euler(-30.0f * swing, 0, 0));
            w.Legs[1]->transform().SetLocalRotation(Quaternion::Euler(std::max(0.0f, 40.0f * swing), 0, 0));
            w.Legs[2]->transform().SetLocalRotation(Quaternion::Euler(30.0f * swing, 0, 0));
            w.Legs[3]->transform().SetLocalRotation(Quaternion::Euler(std::max(0.0f, -40.0f * swing), 0, 0));
            w.Arms[0]->transform().SetLocalRotation(Quaternion::Euler(25.0f * swing, 0, 0));
            w.Arms[1]->transform().SetLocalRotation(Quaternion::Euler(-25.0f * swing, 0, 0));
        }
        world.Frame(Step);
    };
    for (int i = 0; i < WarmUpSteps; ++i) walk();
    for (auto _ : state) walk();
    state.counters["step"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PuppetsWalking)->Iterations(300)->Repetitions(3)->Unit(benchmark::kMillisecond);

// Four hundred character controllers in rings round a point they walk to, each frame a walk and a fall
// as a chasing crowd's are, between walls and pillars; they end up jostling each other round the point.
void BM_ControllerCrowd(benchmark::State& state) {
    World   world;
    Entity& ground = world.CreateEntity("Ground");
    ground.transform().SetPosition(Vector3(0, -0.5f, 0));
    ground.AddComponent<BoxCollider>(Vector3(80, 1, 80));
    for (int side = 0; side < 4; ++side) {
        Entity&     wall   = world.CreateEntity("Wall");
        // Sides 0 and 1 are the walls at z = 30 and -30, sides 2 and 3 those at x = 30 and -30;
        // together they close a square.
        const float sign   = side % 2 == 0 ? 1.0f : -1.0f;
        const bool  alongX = side < 2;
        wall.transform().SetPosition(alongX ? Vector3(0, 1, 30 * sign) : Vector3(30 * sign, 1, 0));
        wall.AddComponent<BoxCollider>(alongX ? Vector3(60, 2, 1) : Vector3(1, 2, 60));
    }
    for (int i = 0; i < 12; ++i) {
        Entity&     pillar = world.CreateEntity("Pillar");
        // 0.5236 radians is 30 degrees, so twelve pillars make a full ring, with about 4.7 units
        // between neighbouring centres.
        const float angle  = static_cast<float>(i) * 0.5236f;
        pillar.transform().SetPosition(Vector3(std::cos(angle) * 9.0f, 1, std::sin(angle) * 9.0f));
        pillar.AddComponent<BoxCollider>(Vector3(1, 2, 1));
    }
    std::vector<CharacterController*> crowd;
    for (int i = 0; i < 400; ++i) {
        Entity&     walker = world.CreateEntity("Walker");
        // 0.1571 radians is 9 degrees, so 40 walkers fill a ring. The ten rings reach from 12 to
        // 23.7 units, outside the pillars and inside the walls, so the crowd has to pass between
        // the pillars.
        const float angle  = static_cast<float>(i) * 0.1571f, radius = 12.0f + static_cast<float>(i / 40) * 1.3f;
        walker.transform().SetPosition(Vector3(std::cos(angle) * radius, 1.1f, std::sin(angle) * radius));
        crowd.push_back(&walker.AddComponent<CharacterController>());
    }
    const auto frame = [&] {
        for (CharacterController* walker : crowd) {
            // The goal is the origin, so the way there is the negated position. Clearing y keeps
            // the walk level and leaves height to the fall.
            Vector3 toward = -walker->transform().position();
            toward.y       = 0.0f;
            // Walkers within half a unit stop, which also avoids normalising a vector near zero.
            if (toward.magnitude() > 0.5f) walker->Move(toward.normalized() * (3.0f * Step));
            // A constant fall speed, with no build-up from frame to frame. It is a second Move
            // even on the ground, so a walking controller costs two moves a frame.
            walker->Move(Vector3(0, -9.81f * Step, 0));
        }
        world.Frame(Step);
    };
    for (int i = 0; i < WarmUpSteps; ++i) frame();
    for (auto _ : state) frame();
    state.counters["frame"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ControllerCrowd)->Iterations(300)->Repetitions(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
