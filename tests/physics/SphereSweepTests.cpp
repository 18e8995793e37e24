/*
 * Compares the engine's sphere sweep, and the dynamics world built on it, with Bullet's own. A
 * `Scene` holds one complete world, so a case is built twice, once with Bullet's world and once
 * with the engine's, and both are stepped alike; the single sweeps instead run both methods in one
 * scene. The shapes go in first, then `Fire` adds the ball, whose broadphase entry supplies the
 * filters for the sweep. The last tests go through the engine's components and through a carrier
 * that places its parts only on request.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "PhysicsTestKit.hpp"
#include "engine/physics/PartCarrier.hpp"
#include "engine/physics/SphereSweep.hpp"
#include "engine/physics/SweptDynamicsWorld.hpp"

namespace {

using namespace physics_test;

constexpr btScalar Radius = btScalar(0.05);

btQuaternion Turn(const btVector3& axis, btScalar degrees) { return btQuaternion(axis.normalized(), degrees * SIMD_PI / 180); }

// Bullet's own continuous sweep callback, which its dynamics world keeps to itself: not the body, filters
// and dispatcher agreeing, and only hits the sphere moves into.
struct BulletsSweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    btCollisionObject*      Me;
    btScalar                Allowed;
    btOverlappingPairCache* Pairs;
    btDispatcher*           Dispatcher;

    // Takes group and mask from the body's broadphase entry, so the body must already have been
    // added to the world.
    BulletsSweepCallback(btCollisionObject* me, const btVector3& from, const btVector3& to, btCollisionWorld& world,
                         btScalar allowed)
        : ClosestConvexResultCallback(from, to), Me(me), Allowed(allowed),
          Pairs(world.getBroadphase()->getOverlappingPairCache()), Dispatcher(world.getDispatcher()) {
        m_collisionFilterGroup = me->getBroadphaseHandle()->m_collisionFilterGroup;
        m_collisionFilterMask  = me->getBroadphaseHandle()->m_collisionFilterMask;
    }

    // Returning 1 without calling the base class drops the hit: the closest fraction stays as it
    // was and the search goes on behind it. The dot product is how far the whole sweep moves
    // against the normal. A head-on sweep of length 4 gives -4 and counts; one leaving the surface
    // gives a positive value and is dropped.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        if (result.m_hitCollisionObject == Me || !result.m_hitCollisionObject->hasContactResponse()) return 1;
        if (result.m_hitNormalLocal.dot(m_convexToWorld - m_convexFromWorld) >= -Allowed) return 1;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    // Turns a pair down before any shape is cast. The pair cache is asked only if it has a filter
    // callback, since the base class has already compared groups and masks.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (proxy->m_clientObject == Me || !ClosestConvexResultCallback::needsCollision(proxy)) return false;
        if (Pairs->getOverlapFilterCallback() && !Pairs->needsBroadphaseCollision(proxy, Me->getBroadphaseHandle()))
            return false;
        auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
        return Dispatcher->needsCollision(Me, other) && Dispatcher->needsResponse(Me, other);
    }
};

// A Bullet world of its own: the shapes a case sweeps against and the moving ball.
struct Scene {
    // The world keeps plain pointers to the dispatcher, broadphase, solver and configuration, so
    // these are declared before it and outlive it.
    btDefaultCollisionConfiguration                  Configuration;
    btCollisionDispatcher                            Dispatcher{&Configuration};
    btDbvtBroadphase                                 Broadphase;
    btSequentialImpulseConstraintSolver              Solver;
    std::unique_ptr<btDiscreteDynamicsWorld>         World;
    std::vector<std::unique_ptr<btCollisionShape>>   Shapes;
    std::vector<std::unique_ptr<btCollisionObject>>  Objects;
    // The ball is about 0.0556 in radius, so the swept sphere of 0.05 is nine tenths of it and
    // lies inside its surface.
    btSphereShape                                    BallShape{Radius / btScalar(0.9)};
    std::unique_ptr<btRigidBody>                     Ball;

    // Both kinds of world get the same parts and settings, which leaves the stepping as the only
    // difference between two scenes. Without gravity a ball flies straight until it hits
    // something.
    explicit Scene(bool swept = true) {
        if (swept)
            World = std::make_unique<engine::SweptDynamicsWorld>(&Dispatcher, &Broadphase, &Solver, &Configuration);
        else
            World = std::make_unique<btDiscreteDynamicsWorld>(&Dispatcher, &Broadphase, &Solver, &Configuration);
        World->setGravity(btVector3(0, 0, 0));
    }
    // Ball and objects are declared after the world and are destroyed before it, so they have to
    // be taken out here or the world would be left with dangling pointers.
    ~Scene() {
        if (Ball) World->removeRigidBody(Ball.get());
        for (auto& object : Objects) World->removeCollisionObject(object.get());
    }

    // The scene owns the shape through a pointer, so the returned reference stays valid when the
    // vector grows.
    template <class T, class... Args> T& Make(Args&&... args) {
        Shapes.push_back(std::make_unique<T>(std::forward<Args>(args)...));
        return static_cast<T&>(*Shapes.back());
    }
    // The shape and pose are set before the object is added, because the broadphase box is
    // computed from them at that moment. A compound must have all its children by then.
    btCollisionObject& Place(btCollisionShape& shape, const btTransform& pose) {
        Objects.push_back(std::make_unique<btCollisionObject>());
        Objects.back()->setCollisionShape(&shape);
        Objects.back()->setWorldTransform(pose);
        World->addCollisionObject(Objects.back().get());
        return *Objects.back();
    }
    // A kinematic box the test moves itself, at rest at `pose`.
    btRigidBody& KinematicBox(const btVector3& halfExtents, const btTransform& pose) {
        auto& shape = Make<btBoxShape>(halfExtents);
        Objects.push_back(std::make_unique<btRigidBody>(btScalar(0), nullptr, &shape));
        auto& box = static_cast<btRigidBody&>(*Objects.back());
        // Has to come before `addRigidBody`: a body of zero mass without this flag counts as
        // static there, and Bullet would not work out velocities for it from its movement.
        box.setCollisionFlags(box.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        box.setActivationState(DISABLE_DEACTIVATION);
        box.setWorldTransform(pose);
        // Bullet derives a kinematic body's velocity from the difference between this transform
        // and the current one. Left at identity, the first step would take the distance from the
        // origin to `pose` for movement.
        box.setInterpolationWorldTransform(pose);
        World->addRigidBody(&box);
        return box;
    }
    // The ball as a fast continuous body at `at`, set up the way Rigidbody sets a continuous one.
    btRigidBody& Fire(const btVector3& at, const btVector3& velocity) {
        btVector3 inertia;
        BallShape.calculateLocalInertia(btScalar(0.05), inertia);
        Ball = std::make_unique<btRigidBody>(btScalar(0.05), nullptr, &BallShape, inertia);
        Ball->setWorldTransform(btTransform(Turn(btVector3(1, 2, 3), 40), at));
        // The threshold is about 0.0278 of travel in a step. At 60 steps a second the continuous
        // path is taken above roughly 1.7 m/s; a slower ball moves in the ordinary way.
        Ball->setCcdMotionThreshold(BallShape.getRadius() * btScalar(0.5));
        Ball->setCcdSweptSphereRadius(Radius);
        Ball->setLinearVelocity(velocity);
        Ball->setActivationState(DISABLE_DEACTIVATION);
        // Friction takes its direction from what is left of the sliding speed, which near a head-on hit is
        // float noise: without it the solver's answer depends only on the contacts the sweeps make.
        Ball->setFriction(0);
        World->addRigidBody(Ball.get());
        return *Ball;
    }
};

// `Compound` and `TreeCompound` have the same children and differ only in whether the compound
// keeps a tree over them, so both ways of finding the children near a sweep get tested.
enum class Kind { Sphere, CapsuleX, CapsuleY, CapsuleZ, Box, Compound, TreeCompound };

// `From` and `To` are the sphere's centre in world space, not relative to the shape's pose.
struct SweepCase {
    std::string Name;
    Kind        Shape;
    btTransform Pose;
    btVector3   From, To;
};

// Adds the one shape of a case. The capsules' second number is the length between the cap centres:
// with radius 0.2 and 1 between them, a capsule is 1.4 long.
void Build(Scene& scene, const SweepCase& c) {
    btCollisionShape* shape = nullptr;
    switch (c.Shape) {
    case Kind::Sphere: shape = &scene.Make<btSphereShape>(btScalar(0.3)); break;
    case Kind::CapsuleX: shape = &scene.Make<btCapsuleShapeX>(btScalar(0.2), btScalar(1)); break;
    case Kind::CapsuleY: shape = &scene.Make<btCapsuleShape>(btScalar(0.2), btScalar(1)); break;
    case Kind::CapsuleZ: shape = &scene.Make<btCapsuleShapeZ>(btScalar(0.2), btScalar(1)); break;
    case Kind::Box: shape = &scene.Make<btBoxShape>(btVector3(btScalar(0.4), btScalar(0.2), btScalar(0.6))); break;
    case Kind::Compound:
    case Kind::TreeCompound: {
        // A carrier's kind of compound: parts side by side, turned each their own way.
        auto& compound = scene.Make<btCompoundShape>(c.Shape == Kind::TreeCompound);
        // The four children sit one unit from the middle on x and y, which leaves a gap between
        // them. A sweep along z at (0.45, 0.5) goes through the compound's box without touching a
        // child.
        compound.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(1, 0, 0)),
                               &scene.Make<btSphereShape>(btScalar(0.25)));
        compound.addChildShape(btTransform(Turn(btVector3(0, 0, 1), 60), btVector3(-1, 0, 0)),
                               &scene.Make<btCapsuleShape>(btScalar(0.15), btScalar(0.8)));
        compound.addChildShape(btTransform(Turn(btVector3(1, 1, 0), 30), btVector3(0, 1, 0)),
                               &scene.Make<btBoxShape>(btVector3(btScalar(0.3), btScalar(0.1), btScalar(0.2))));
        // Not a shape swept exactly: Bullet's own cast takes it.
        compound.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, -1, 0)),
                               &scene.Make<btCylinderShape>(btVector3(btScalar(0.2), btScalar(0.3), btScalar(0.2))));
        shape = &compound;
        break;
    }
    }
    scene.Place(*shape, c.Pose);
}

btTransform At(const btVector3& origin, const btQuaternion& turn = btQuaternion::getIdentity()) { return btTransform(turn, origin); }

// Offsets are chosen against the sum of the radii. The sphere of 0.3 and the swept 0.05 touch at
// 0.35: 0.36 passes by, 0.3505 starts just short of contact, and a path ending at 0.4 never
// arrives. For a capsule the sum is 0.25, so 0.26 passes. Head on, the sphere is met after 1.65 of
// 4, a fraction of 0.4125. Offsets turned by `tilt` are meant in the shape's own axes, the others
// in the world's.
std::vector<SweepCase> SweepCases() {
    const btQuaternion tilt = Turn(btVector3(1, 2, 0.5f), 35);
    const btVector3    o(2, 1, -3);
    return {
        {"SphereHeadOn", Kind::Sphere, At(o), o + btVector3(0, 0, -2), o + btVector3(0, 0, 2)},
        {"SphereOffCentre", Kind::Sphere, At(o), o + btVector3(0.2f, 0.1f, -2), o + btVector3(0.2f, 0.1f, 2)},
        {"SphereGrazedPast", Kind::Sphere, At(o), o + btVector3(0.36f, 0, -2), o + btVector3(0.36f, 0, 2)},
        {"SphereFallsShort", Kind::Sphere, At(o), o + btVector3(0, 0, -2), o + btVector3(0, 0, -0.4f)},
        {"SphereTouchingMovingIn", Kind::Sphere, At(o), o + btVector3(0, 0, -0.3505f), o + btVector3(0, 0, 1)},
        {"SphereInsideMovingOut", Kind::Sphere, At(o), o + btVector3(0, 0, -0.2f), o + btVector3(0, 0, -2)},
        {"CapsuleSide", Kind::CapsuleY, At(o, tilt), o + btVector3(-2, 0.1f, 0.05f), o + btVector3(2, 0.2f, 0)},
        {"CapsuleCap", Kind::CapsuleY, At(o), o + btVector3(0.1f, 2, 0), o + btVector3(0.05f, -2, 0.1f)},
        {"CapsuleCapOblique", Kind::CapsuleY, At(o, tilt), o + btVector3(1, 2, 0.5f), o + btVector3(-0.5f, -0.5f, 0)},
        {"CapsuleXTurned", Kind::CapsuleX, At(o, tilt), o + btVector3(0.3f, -2, 0.4f), o + btVector3(0.2f, 2, -0.3f)},
        {"CapsuleZTurned", Kind::CapsuleZ, At(o, tilt), o + btVector3(2, 0.3f, 0.3f), o + btVector3(-2, -0.1f, 0.2f)},
        {"CapsuleGrazedPast", Kind::CapsuleY, At(o), o + btVector3(-2, 0, 0.26f), o + btVector3(2, 0, 0.26f)},
        {"CapsuleAlongItsAxisPast", Kind::CapsuleZ, At(o), o + btVector3(0.26f, 0, -2), o + btVector3(0.26f, 0, 2)},
        {"BoxFace", Kind::Box, At(o, tilt), o + btVector3(0.1f, -2, 0.2f), o + btVector3(0, 2, 0)},
        {"BoxFaceOblique", Kind::Box, At(o), o + btVector3(-2, 0.5f, 0.1f), o + btVector3(0, 0, 0.2f)},
        {"BoxEdge", Kind::Box, At(o), o + btVector3(-1.4f, 1.2f, 0.3f), o + btVector3(-0.1f, -0.1f, 0.3f)},
        {"BoxEdgeOffCentre", Kind::Box, At(o), o + btVector3(-1.45f, 1.2f, 0.3f), o + btVector3(-0.15f, -0.1f, 0.3f)},
        {"BoxEdgeTurned", Kind::Box, At(o, tilt), o + quatRotate(tilt, btVector3(1.4f, -1.2f, -0.2f)), o + quatRotate(tilt, btVector3(0.1f, 0.1f, -0.2f))},
        {"BoxCorner", Kind::Box, At(o), o + btVector3(1.4f, 1.2f, 1.6f), o + btVector3(0.1f, -0.1f, 0.3f)},
        {"BoxCornerTurned", Kind::Box, At(o, tilt), o + quatRotate(tilt, btVector3(-1.4f, 1.25f, -1.6f)), o + quatRotate(tilt, btVector3(-0.1f, -0.05f, -0.3f))},
        // Bullet rounds a box's edges by its margin (here 0.02): this passes the sharp edge closer than the radius.
        {"BoxEdgeRoundedByTheMarginPassed", Kind::Box, At(o), o + btVector3(0.4325f, 0.2325f, -2), o + btVector3(0.4325f, 0.2325f, 2)},
        {"BoxEdgeGrazedPast", Kind::Box, At(o), o + btVector3(-2, 0.28f, 0.68f), o + btVector3(2, 0.28f, 0.68f)},
        {"BoxCornerGrazedPast", Kind::Box, At(o), o + btVector3(0.5f, 0.3f, -2), o + btVector3(0.37f, 0.27f, 2)},
        {"BoxTouchingMovingIn", Kind::Box, At(o), o + btVector3(0, 0.2505f, 0), o + btVector3(0, -1, 0)},
        {"BoxInsideMovingOut", Kind::Box, At(o), o + btVector3(0, 0.1f, 0), o + btVector3(0, 2, 0)},
        {"CompoundNearestChild", Kind::Compound, At(o, tilt), o + quatRotate(tilt, btVector3(-3, 0.1f, 0)), o + quatRotate(tilt, btVector3(3, 0, 0.1f))},
        {"CompoundTurnedBox", Kind::Compound, At(o, tilt), o + quatRotate(tilt, btVector3(0.1f, 3, 0)), o},
        {"CompoundGeneralChild", Kind::Compound, At(o), o + btVector3(0.05f, -1, -2), o + btVector3(0, -1, 2)},
        {"CompoundBetweenChildren", Kind::Compound, At(o), o + btVector3(0.45f, 0.5f, -2), o + btVector3(0.45f, 0.5f, 2)},
        {"TreeCompoundNearestChild", Kind::TreeCompound, At(o, tilt), o + quatRotate(tilt, btVector3(3, 0, 0)), o + quatRotate(tilt, btVector3(-3, 0.1f, 0))},
        {"TreeCompoundBetweenChildren", Kind::TreeCompound, At(o), o + btVector3(0.45f, 0.5f, -2), o + btVector3(0.45f, 0.5f, 2)},
    };
}

class SphereSweepMatchesBullet : public ::testing::TestWithParam<SweepCase> {};

// The ball is fired with no velocity and the world is never stepped: the ball only says whom to
// leave out and which filters apply. Both sweeps get the same radius, path and allowed
// penetration.
TEST_P(SphereSweepMatchesBullet, InHitFractionAndNormal) {
    const SweepCase& c = GetParam();
    Scene            scene;
    Build(scene, c);
    btRigidBody&   ball      = scene.Fire(c.From, btVector3(0, 0, 0));
    const btScalar allowed   = scene.World->getDispatchInfo().m_allowedCcdPenetration;
    btSphereShape  sphere(Radius);
    btTransform    from = ball.getWorldTransform(), to = from;
    to.setOrigin(c.To);
    BulletsSweepCallback bullet(&ball, c.From, c.To, *scene.World, allowed);
    scene.World->convexSweepTest(&sphere, from, to, bullet);

    const engine::SphereSweepHit ours = engine::SweepSphereThrough(*scene.World, ball, Radius, c.From, c.To, allowed);
    // Hit or miss must agree before anything else is compared; after a shared miss there is no
    // fraction or normal to look at.
    ASSERT_EQ(ours.Object != nullptr, bullet.hasHit());
    if (!bullet.hasHit()) return;
    EXPECT_EQ(ours.Object, bullet.m_hitCollisionObject);
    const btScalar length = (c.To - c.From).length();
    // Fractions are turned into distances, so the tolerance is a tenth of a millimetre whatever
    // the length of the path.
    EXPECT_NEAR(ours.Fraction * length, bullet.m_closestHitFraction * length, 1e-4);
    // Allows an angle of three degrees. The engine's normal is not normalised here, so one clearly
    // shorter than unit length fails as well.
    EXPECT_GT(ours.Normal.dot(bullet.m_hitNormalWorld.normalized()), std::cos(3 * SIMD_PI / 180))
        << "ours " << ours.Normal.x() << " " << ours.Normal.y() << " " << ours.Normal.z() << ", Bullet's "
        << bullet.m_hitNormalWorld.x() << " " << bullet.m_hitNormalWorld.y() << " " << bullet.m_hitNormalWorld.z();
}

// GoogleTest builds test names from these, so each case name must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Physics, SphereSweepMatchesBullet, ::testing::ValuesIn(SweepCases()),
                         [](const auto& info) { return info.param.Name; });

// Bullet's continuous steps themselves against ours, predictive contacts and clamped motion together: a
// ball fired at the shapes ends each step where Bullet's world puts it, moving as it does.
TEST(SweptDynamicsWorld, StepsAFastBallAsBulletsWorldDoes) {
    for (const SweepCase& c : SweepCases()) {
        Scene bullet(false), ours;
        Build(bullet, c);
        Build(ours, c);
        // Fast enough to cover the whole sweep in one step: a path of 4 becomes 240 m/s. The first
        // step thus contains the hit, and the two after it show whether the answer to it was the
        // same.
        const btVector3 velocity = (c.To - c.From) * 60;
        btRigidBody&    a        = bullet.Fire(c.From, velocity);
        btRigidBody&    b        = ours.Fire(c.From, velocity);
        for (int step = 0; step < 3; ++step) {
            // With zero substeps allowed, Bullet takes one step of just the time given, so the two
            // worlds can't drift apart in their number of steps.
            bullet.World->stepSimulation(btScalar(1) / 60, 0);
            ours.World->stepSimulation(btScalar(1) / 60, 0);
            const btVector3 at = a.getWorldTransform().getOrigin(), ourAt = b.getWorldTransform().getOrigin();
            EXPECT_LT((at - ourAt).length(), 1e-3) << c.Name << " step " << step;
            EXPECT_LT((a.getLinearVelocity() - b.getLinearVelocity()).length(), velocity.length() * 1e-3f)
                << c.Name << " step " << step;
        }
    }
}

// A kinematic box sliding into the ball's path, moved before each step brings its broadphase box up to
// date: the predictive sweep goes by last step's box, as Bullet's does, the clamping sweep by the new one.
TEST(SweptDynamicsWorld, MeetsAKinematicBoxSlidingIntoThePathAsBulletsWorldDoes) {
    // The speeds cover a third, three quarters and one and a half units per step, the box being
    // only 0.1 thick along the path.
    for (const float speed : {20.0f, 45.0f, 90.0f}) {
        Scene                   bullet(false), ours;
        std::vector<btRigidBody*> boxes;
        for (Scene* scene : {&bullet, &ours})
            boxes.push_back(&scene->KinematicBox(btVector3(btScalar(0.3), btScalar(0.3), btScalar(0.05)), At(btVector3(-2, 0, 0))));
        // The ball reaches the path's crossing as the box's edge comes into it.
        const btVector3 start(0, 0, -speed / 60 * btScalar(7.3));
        // The start lies 7.3 steps before z = 0, so the ball would cross in the step numbered 7.
        // The box is then at x = -0.25 and reaches to 0.05, over the ball's line; one step earlier
        // it ended at -0.2, still clear of the ball.
        btRigidBody&    a = bullet.Fire(start, btVector3(0, 0, speed));
        btRigidBody&    b = ours.Fire(start, btVector3(0, 0, speed));
        for (int step = 0; step < 12; ++step) {
            for (btRigidBody* box : boxes) box->setWorldTransform(At(btVector3(-2 + btScalar(0.25) * step, 0, 0)));
            bullet.World->stepSimulation(btScalar(1) / 60, 0);
            ours.World->stepSimulation(btScalar(1) / 60, 0);
            const btVector3 at = a.getWorldTransform().getOrigin(), ourAt = b.getWorldTransform().getOrigin();
            EXPECT_LT((at - ourAt).length(), 2e-3) << "at " << speed << " step " << step;
            EXPECT_LT((a.getLinearVelocity() - b.getLinearVelocity()).length(), speed * 0.01f) << "at " << speed << " step " << step;
        }
        // Unhindered, the ball would be 4.7 steps beyond z = 0 by now, so a negative z can only
        // mean that it was stopped.
        EXPECT_LT(b.getWorldTransform().getOrigin().z(), 0) << "at " << speed; // stopped by the box
    }
}

// Kinematic bodies moved before each step: one that slides upright, one that slides turned the same way
// throughout and one that spins as it slides. Our world gets their velocities as Bullet's does; a slide
// without a turn has no spin at all, where Bullet's quaternion of an unchanged basis may leave a trace.
TEST(SweptDynamicsWorld, GivesKinematicBodiesTheVelocitiesBulletsWorldGivesThem) {
    // With `DegreesPerStep` at zero the box keeps its `Start` turn and `SpinAxis` has no effect.
    struct Case {
        const char*  Name;
        btQuaternion Start;
        btVector3    SpinAxis;
        btScalar     DegreesPerStep;
    };
    const Case cases[] = {{"upright", btQuaternion::getIdentity(), btVector3(0, 1, 0), 0},
                          {"turned", Turn(btVector3(1, 2, 0.5f), 35), btVector3(0, 1, 0), 0},
                          {"spinning", Turn(btVector3(1, 2, 0.5f), 35), btVector3(0.3f, 1, 0), 4}};
    for (const Case& c : cases) {
        Scene                     bullet(false), ours;
        std::vector<btRigidBody*> boxes;
        for (Scene* scene : {&bullet, &ours})
            boxes.push_back(&scene->KinematicBox(btVector3(btScalar(0.3), btScalar(0.3), btScalar(0.3)), At(btVector3(0, 0, 0), c.Start)));
        // Starts at 1 because the boxes already stand at the pose for step 0.
        for (int step = 1; step <= 6; ++step) {
            const btQuaternion turn = Turn(c.SpinAxis, c.DegreesPerStep * btScalar(step)) * c.Start;
            // The x offset grows with the square of the step, so the velocity changes each time: 3
            // m/s in the first step, 9 in the second, 33 in the sixth. A velocity left over from
            // an earlier step would be noticed.
            const btVector3    at(btScalar(0.05) * btScalar(step * step), 0, btScalar(-0.03) * btScalar(step));
            for (btRigidBody* box : boxes) box->setWorldTransform(At(at, turn));
            bullet.World->stepSimulation(btScalar(1) / 60, 0);
            ours.World->stepSimulation(btScalar(1) / 60, 0);
            const btRigidBody &theirs = *boxes[0], &mine = *boxes[1];
            EXPECT_EQ(theirs.getLinearVelocity(), mine.getLinearVelocity()) << c.Name << " step " << step;
            // While the box spins, both worlds must agree to the last bit. Without a turn the
            // engine's must be exactly zero, and Bullet's is held only to the looser limit below.
            if (c.DegreesPerStep != 0) EXPECT_EQ(theirs.getAngularVelocity(), mine.getAngularVelocity()) << c.Name << " step " << step;
            else EXPECT_EQ(mine.getAngularVelocity(), btVector3(0, 0, 0)) << c.Name << " step " << step;
            EXPECT_LT(theirs.getAngularVelocity().distance(mine.getAngularVelocity()), btScalar(1e-2)) << c.Name << " step " << step;
            // The interpolation transform must have caught up with the new pose, as the next step
            // measures its movement from there.
            EXPECT_EQ(mine.getInterpolationWorldTransform().getOrigin(), at) << c.Name << " step " << step;
        }
        EXPECT_GT(boxes[1]->getLinearVelocity().length(), btScalar(1)) << c.Name; // it did move
    }
}

// Through the engine's components: a fast small continuous ball meets a thin wall and a capsule head on.
TEST(SweptDynamicsWorld, AFastBallStopsAtAThinWallAndACapsuleAndIsHeard) {
    World                    world;
    std::vector<std::string> lines;
    Entity&                  wall = StaticBox(world, "Wall", Vector3(0, 1, 0), Vector3(2, 2, 0.02f));
    Entity&                  post = world.CreateEntity("Post");
    post.transform().SetPosition(Vector3(5, 1, 0));
    post.AddComponent<Rigidbody>().SetIsKinematic(true);
    post.AddComponent<CapsuleCollider>(0.1f, 1.5f, 0);

    for (Entity* target : {&wall, &post}) {
        // Three distances, so that the ball doesn't have to meet the target at the same point
        // within a step each time.
        for (float start : {-7.0f, -7.37f, -7.71f}) {
            Entity&  shot = world.CreateEntity("Shot");
            const Vector3 aim = target->transform().position();
            shot.transform().SetPosition(Vector3(aim.x, aim.y, start));
            Rigidbody& body = shot.AddComponent<Rigidbody>();
            body.SetUseGravity(false);
            body.SetMass(0.05f);
            body.SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
            shot.AddComponent<SphereCollider>(0.03f);
            shot.AddComponent<NoticeLog>(lines);
            body.SetVelocity(Vector3(0, 0, 90));
            world.Frames(12, Step);
            EXPECT_LT(shot.transform().position().z, 0.0f) << target->name() << " from z " << start;
            // Each shot is removed, and a frame run, before the next one is made, so no shot can
            // hit an earlier one.
            world.Destroy(shot);
            world.Frame(Step);
        }
    }
    // Three shots at each target must give exactly three notices: a missed hit and one reported
    // twice both fail.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Shot hit Wall"), 3);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Shot hit Post"), 3);
}

// Counts the carrier's requests to place what it carries, which a placing puppet would answer.
struct CountingPlacer : CarriedPoses {
    PartCarrier& Carrier;
    int          Placings = 0;
    explicit CountingPlacer(PartCarrier& carrier) : Carrier(carrier) {}
    // Moves nothing, and only tells the carrier that the placing is done.
    void PlaceCarried() override {
        ++Placings;
        Carrier.Placed();
    }
};

// A carrier whose parts are left to be placed is asked for them only by a sweep that may reach its box:
// one passing just beside it, within the broadphase's fattened box, leaves it alone.
TEST(SphereSweep, PlacesADeferredCarrierOnlyWhenTheSweepMayReachItsBox) {
    // `Places` and `Hits` are the expected results. At x = 0.58 the sphere reaches in to 0.55 and
    // the box ends at 0.5; at 0.3 it is inside the box but ends at 0.27, clear of the part's side
    // at 0.1.
    struct Case {
        const char* Name;
        float       X; // the sweep runs along z at this x, 1 above the floor
        bool        Places, Hits;
    };
    // The part is 0.2 across at x = 0, the carrier's box 1 across; the ball's sphere is 0.03.
    for (const Case& c : {Case{"beside the box", 0.58f, false, false}, Case{"through the box beside the part", 0.3f, true, false},
                          Case{"into the part", 0.0f, true, true}}) {
        World   world;
        Entity& part = world.CreateEntity("Part");
        part.transform().SetPosition(Vector3(0, 1, 0));
        Rigidbody& body = part.AddComponent<Rigidbody>();
        body.SetIsKinematic(true);
        part.AddComponent<BoxCollider>(Vector3(0.2f, 0.2f, 0.2f));
        Entity&    ball  = DynamicSphere(world, "Ball", Vector3(c.X, 1, -3), 0.03f);
        world.Frame(Step);

        PartCarrier    carrier(PhysicsWorld::Instance(), 0);
        CountingPlacer placer(carrier);
        carrier.Add(body);
        carrier.SetPlacer(&placer);
        carrier.BeginStep(btTransform::getIdentity());
        // Sets a box far wider than the part, so that reaching the box and hitting the part are
        // separate events.
        carrier.SetFixedBox(btVector3(-0.5f, 0.5f, -0.5f), btVector3(0.5f, 1.5f, 0.5f));
        carrier.Follow();
        btDiscreteDynamicsWorld& bullet = PhysicsWorld::Instance().dynamicsWorld();
        // Brings the broadphase up to date with the carrier's box before the sweep looks for
        // candidates there.
        bullet.updateAabbs();
        // Comes last in the setup, so the count shows what the sweep itself asks for.
        carrier.Defer();

        const SphereSweepHit hit = SweepSphereThrough(bullet, *ball.GetComponent<Rigidbody>()->bulletBody(), 0.03f,
                                                      btVector3(c.X, 1, -3), btVector3(c.X, 1, 3), 0);
        // A sweep that reaches the box must ask exactly once, even if it then hits nothing.
        EXPECT_EQ(placer.Placings, c.Places ? 1 : 0) << c.Name;
        EXPECT_EQ(hit.Object == &carrier.object(), c.Hits) << c.Name;
        // Lets the part go while the carrier, its placer and the world are all still alive; each
        // case builds its own.
        carrier.ReleaseAll();
    }
}

} // namespace
