/*
 * Holds an upright capsule's sweep, overlap and bounding box against Bullet's own answers for the
 * same shapes and poses. Two tests draw seeded random placements around a shared list of targets:
 * one puts the same path to SweepUprightCapsule and to a GJK cast, the other compares
 * UprightCapsuleOverlap with the deepest contact of a contactPairTest. Both also count the cases
 * really compared, so a run in which nothing touches fails instead of passing. Hand-made cases
 * cover touching surfaces, the floor's edge and targets the sweep must decline. A sweep answers
 * twice: its return value says whether it handles the pair, found whether it hit.
 */
#include <gtest/gtest.h>

#include <BulletCollision/NarrowPhaseCollision/btGjkConvexCast.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <cmath>
#include <memory>
#include <random>

#include "engine/physics/UprightSweep.hpp"

namespace {

using engine::SweepUprightCapsule;
using engine::UprightCapsuleOverlap;
using engine::UprightSweepHit;

// Normal is left unset unless Found is true, so check Found before reading it.
struct Reference {
    bool      Found = false;
    btScalar  Fraction = 1;
    btVector3 Normal;
};

// What Bullet's own linear cast says, as the controllers asked before.
Reference GjkCast(const btConvexShape& moving, const btVector3& from, const btVector3& to, const btConvexShape& target,
                  const btTransform& pose) {
    btVoronoiSimplexSolver   simplex;
    btGjkConvexCast          cast(&moving, &target, &simplex);
    btConvexCast::CastResult result;
    Reference                reference;
    const btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), to);
    // Passing pose as both start and end keeps the target still. The length check (at least about
    // 0.01) drops results whose normal is too short to normalise into a meaningful direction.
    if (cast.calcTimeOfImpact(start, end, pose, pose, result) && result.m_normal.length2() > btScalar(0.0001)) {
        reference.Found    = true;
        reference.Fraction = result.m_fraction;
        reference.Normal   = result.m_normal.normalized();
    }
    return reference;
}

// The shape is shared because building the vector from a braced list copies its elements, which a
// unique_ptr would forbid.
struct Target {
    const char*                      Name;
    std::shared_ptr<btConvexShape>   Shape;
    btTransform                      Pose;
};

// The poses cover quarter turns as well as a turn about the up axis. The crate on its side has its
// 0.8 half extent along z and 0.3 along y; the x capsule turned about z ends up standing. The
// floor box is centred at -0.5, which puts its top at y = 0.
std::vector<Target> Targets() {
    const btVector3 at(0.3f, 0.2f, -0.1f);
    return {
        {"floor box", std::make_shared<btBoxShape>(btVector3(30, 0.5f, 30)), btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0))},
        {"crate", std::make_shared<btBoxShape>(btVector3(0.5f, 0.8f, 0.3f)), btTransform(btQuaternion::getIdentity(), at)},
        {"crate turned about the up axis", std::make_shared<btBoxShape>(btVector3(0.5f, 0.8f, 0.3f)),
         btTransform(btQuaternion(btVector3(0, 1, 0), 0.7f), at)},
        {"crate lying on its side", std::make_shared<btBoxShape>(btVector3(0.5f, 0.8f, 0.3f)),
         btTransform(btQuaternion(btVector3(1, 0, 0), SIMD_HALF_PI), at)},
        {"ball", std::make_shared<btSphereShape>(0.4f), btTransform(btQuaternion::getIdentity(), at)},
        {"standing capsule", std::make_shared<btCapsuleShape>(0.35f, 1.1f), btTransform(btQuaternion::getIdentity(), at)},
        {"capsule along x stood up", std::make_shared<btCapsuleShapeX>(0.35f, 1.1f),
         btTransform(btQuaternion(btVector3(0, 0, 1), SIMD_HALF_PI), at)},
    };
}

// Random sweeps of a character's capsule past each target agree with Bullet's GJK cast: whether they
// touch, where (within the cast's millimetre), and which way the surface faces. Only grazing sweeps,
// where the two disagree by rounding, may differ on touching at all.
TEST(UprightSweep, AgreesWithBulletsGjkCastOnRandomSweeps) {
    const btCapsuleShape moving(0.42f, 0.96f);
    // A fixed seed repeats the same sequence from run to run, so a case number in a failure
    // message can be found again.
    std::mt19937         random(7);
    std::uniform_real_distribution<float> place(-2.5f, 2.5f), reach(-3.0f, 3.0f);
    for (const Target& target : Targets()) {
        int differ = 0, hits = 0;
        const int cases = 3000;
        for (int i = 0; i < cases; ++i) {
            const btVector3 from(place(random), place(random) + 0.5f, place(random));
            const btVector3 to = from + btVector3(reach(random), reach(random), reach(random));
            bool            found = false;
            UprightSweepHit hit;
            // A false return would mean the pair was declined, which none of these targets may be.
            // The assertion ends the whole test, since found and hit would mean nothing after it.
            ASSERT_TRUE(SweepUprightCapsule(moving, from, to, *target.Shape, target.Pose, found, hit)) << target.Name;
            const Reference reference = GjkCast(moving, from, to, *target.Shape, target.Pose);
            // With a hit on one side only there are no two normals to compare, so the case is just
            // counted against the limit below.
            if (found != reference.Found) {
                ++differ;
                continue;
            }
            if (!found) continue;
            ++hits;
            // The cast stops anywhere within its millimetre of the surface: along a grazing path that is far.
            const btScalar apart = (hit.Fraction - reference.Fraction) * (to - from).dot(reference.Normal);
            EXPECT_LT(std::fabs(apart), 0.0015f) << target.Name << " case " << i;
            // A dot product of 0.98 allows about 11 degrees between the two unit normals.
            EXPECT_GT(hit.Normal.dot(reference.Normal), 0.98f) << target.Name << " case " << i;
        }
        // Of 3000 sweeps more than 150 must hit, and at most 15 may disagree on hitting at all.
        EXPECT_GT(hits, cases / 20) << target.Name;
        EXPECT_LE(differ, cases / 200) << target.Name;
    }
}

// The deepest contact Bullet's narrow phase finds between the two, as the controllers' recovery asked.
struct Deepest : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* Self;
    // Starting at zero leaves out contacts that are still apart, whose distance is positive and
    // whose depth is therefore negative.
    btScalar                 Depth = 0;
    btVector3                Push  = btVector3(0, 0, 0);

    explicit Deepest(const btCollisionObject* self) : Self(self) {}

    // Keeps the largest depth over the reported points: distances of -0.01, -0.03 and -0.02 leave
    // Depth at 0.03. Bullet's normal points from the second object towards the first, so it is
    // negated when Self comes second, and Push then leads Self out of the other object.
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (-point.getDistance() <= Depth) return 0;
        Depth = -point.getDistance();
        Push  = first->getCollisionObject() == Self ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        return 0;
    }
};

// Shallow overlaps, the ones a controller steps out of, come out as deep and the same way round as
// Bullet's contacts say.
TEST(UprightSweep, OverlapsAgreeWithBulletsContacts) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher           dispatcher(&configuration);
    btDbvtBroadphase                broadphase;
    // The world keeps pointers to the three objects above, so it is declared last and destroyed
    // first. The two collision objects are not added to it; contactPairTest takes them directly.
    btCollisionWorld                world(&dispatcher, &broadphase, &configuration);
    btCapsuleShape                  capsule(0.42f, 0.96f);
    std::mt19937                    random(11);
    std::uniform_real_distribution<float> place(-1.6f, 1.6f);
    for (const Target& target : Targets()) {
        btCollisionObject self, other;
        self.setCollisionShape(&capsule);
        other.setCollisionShape(target.Shape.get());
        other.setWorldTransform(target.Pose);
        int compared = 0;
        for (int i = 0; i < 2000; ++i) {
            const btVector3 at(place(random), place(random) + 0.3f, place(random));
            self.setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
            btScalar  depth = 0;
            btVector3 push;
            ASSERT_TRUE(UprightCapsuleOverlap(capsule, at, *target.Shape, target.Pose, depth, push)) << target.Name;
            Deepest bullet(&self);
            world.contactPairTest(&self, &other, bullet);
            // Depth is still zero when nothing touched, so this also skips separated pairs. The
            // range keeps to overlaps between 2 mm and 15 cm.
            if (bullet.Depth < 0.002f || bullet.Depth > 0.15f) continue;
            ++compared;
            EXPECT_NEAR(depth, bullet.Depth, 0.004f) << target.Name << " case " << i;
            EXPECT_GT(push.dot(bullet.Push), 0.97f) << target.Name << " case " << i;
        }
        EXPECT_GT(compared, 20) << target.Name;
    }
}

TEST(UprightSweep, TouchingSurfacesStopOnlyMotionIntoThem) {
    const btCapsuleShape moving(0.5f, 1.0f); // half height 0.5: the capsule reaches 1 below its centre
    const btBoxShape     floor(btVector3(10, 0.5f, 10));
    const btTransform    floorPose(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0));
    // The capsule's lowest point is 0.0005 above the floor, which these cases treat as touching.
    // Pressing down 0.2 would close that gap at fraction 0.0025, outside the tolerance around the
    // expected 0.
    const btVector3      resting(0, 1.0005f, 0);
    struct Case {
        const char* What;
        btVector3   From, Motion;
        bool        Found;
        btScalar    Fraction;
    };
    // A Fraction of -1 marks a hit checked by direction and bound instead of an exact value; rows
    // that expect no hit do not have it read. Falling from 2.001 closes a gap of 1.001 over a
    // motion of 2, so 0.5005 passes as 0.5.
    const Case cases[] = {
        {"walking along the floor", resting, btVector3(1, 0, 0), false, 0},
        {"lifting off", resting, btVector3(0, 0.3f, 0), false, 0},
        {"pressing down", resting, btVector3(0, -0.2f, 0), true, 0},
        {"falling from a metre up", btVector3(0, 2.001f, 0), btVector3(0, -2, 0), true, 0.5f},
        {"falling beside the floor", btVector3(11.6f, 2, 0), btVector3(0, -3, 0), false, 0},
        {"dropping onto the floor's edge", btVector3(10.3f, 2.001f, 0), btVector3(0, -2, 0), true, -1},
    };
    for (const Case& c : cases) {
        bool            found = false;
        UprightSweepHit hit;
        ASSERT_TRUE(SweepUprightCapsule(moving, c.From, c.From + c.Motion, floor, floorPose, found, hit)) << c.What;
        EXPECT_EQ(found, c.Found) << c.What;
        if (!found) continue;
        if (c.Fraction >= 0) {
            EXPECT_NEAR(hit.Fraction, c.Fraction, 1e-3f) << c.What;
        }
        EXPECT_LT(hit.Normal.dot(c.Motion), 0) << c.What;
        if (c.Fraction < 0) {
            // Over the edge the rounded corner faces out and up, and the capsule stops above the floor's top.
            EXPECT_GT(hit.Normal.x(), 0) << c.What;
            EXPECT_GT(hit.Normal.y(), 0) << c.What;
            // The centre is 0.3 past the edge, so the 0.5 radius cap touches it with its own
            // centre 0.4 above the floor. The capsule has then fallen from 2.001 to 0.9, a
            // fraction of about 0.55, and the normal is near (0.6, 0.8, 0).
            EXPECT_GT(hit.Fraction, 0.5f) << c.What;
        }
    }
}

TEST(UprightSweep, LeavesTiltedAndUnknownTargetsToTheGeneralCast) {
    const btCapsuleShape moving(0.4f, 1.0f);
    const btBoxShape     box(btVector3(1, 1, 1));
    const btCapsuleShape capsule(0.3f, 1.0f);
    const btCylinderShape cylinder(btVector3(0.5f, 1, 0.5f));
    const btTransform    tilted(btQuaternion(btVector3(1, 0, 1).normalized(), 0.4f), btVector3(0, 0, 0));
    const btTransform    lying(btQuaternion(btVector3(1, 0, 0), SIMD_HALF_PI), btVector3(0, 0, 0));
    // The path runs through the origin, where the targets sit, so a false return below can't be
    // mistaken for a miss.
    const btVector3      from(0, 0, -3), to(0, 0, 3);
    bool                 found = false;
    UprightSweepHit      hit;
    EXPECT_FALSE(SweepUprightCapsule(moving, from, to, box, tilted, found, hit));
    EXPECT_FALSE(SweepUprightCapsule(moving, from, to, capsule, lying, found, hit)) << "a capsule lying across";
    EXPECT_FALSE(SweepUprightCapsule(moving, from, to, cylinder, btTransform::getIdentity(), found, hit));
    // A quarter turn about x maps the box's axes onto the world's axes again, unlike the 0.4
    // radian tilt above.
    EXPECT_TRUE(SweepUprightCapsule(moving, from, to, box, lying, found, hit)) << "a box on its side is still square";
    EXPECT_TRUE(found);
}

} // namespace

// Along its own axis the capsule reaches 0.65 + 0.4 = 1.05 from the centre and 0.4 along the other
// two, so the x capsule spans 0.45 to 2.55 in x. The comparison is exact, so UprightBox has to
// round the way getAabb does.
TEST(UprightBox, IsTheBoxBulletGivesAStandingCapsule) {
    for (int axis = 0; axis < 3; ++axis) {
        std::unique_ptr<btCapsuleShape> capsule;
        if (axis == 0) capsule = std::make_unique<btCapsuleShapeX>(0.4f, 1.3f);
        if (axis == 1) capsule = std::make_unique<btCapsuleShape>(0.4f, 1.3f);
        if (axis == 2) capsule = std::make_unique<btCapsuleShapeZ>(0.4f, 1.3f);
        const btVector3 at(1.5f, -2.25f, 7.0f);
        btVector3       min, max, bulletMin, bulletMax;
        engine::UprightBox(*capsule, at, min, max);
        capsule->getAabb(btTransform(btQuaternion::getIdentity(), at), bulletMin, bulletMax);
        EXPECT_EQ(min, bulletMin) << "axis " << axis;
        EXPECT_EQ(max, bulletMax) << "axis " << axis;
    }
}
