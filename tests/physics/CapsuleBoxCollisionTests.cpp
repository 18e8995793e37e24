#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "PhysicsTestKit.hpp"
#include "engine/physics/CapsuleBoxCollision.hpp"

namespace {

using engine::CapsuleBoxAlgorithm;

// The contacts one narrow phase pass finds between two objects.
struct Contact {
    btScalar  Depth;
    btVector3 Normal; // from the box towards the capsule
};

// Our algorithm, run the way the dispatcher runs it, with the capsule first or the box first.
std::vector<Contact> OurContacts(btCollisionDispatcher& dispatcher, btCollisionObject& capsule, btCollisionObject& box,
                                 bool boxFirst) {
    btCollisionObject&       first  = boxFirst ? box : capsule;
    btCollisionObject&       second = boxFirst ? capsule : box;
    btCollisionObjectWrapper a(nullptr, first.getCollisionShape(), &first, first.getWorldTransform(), -1, -1);
    btCollisionObjectWrapper b(nullptr, second.getCollisionShape(), &second, second.getWorldTransform(), -1, -1);
    btCollisionAlgorithm* algorithm = dispatcher.findAlgorithm(&a, &b, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    EXPECT_NE(dynamic_cast<CapsuleBoxAlgorithm*>(algorithm), nullptr);
    btManifoldResult result(&a, &b);
    algorithm->processCollision(&a, &b, btDispatcherInfo(), &result);
    btManifoldArray manifolds;
    algorithm->getAllContactManifolds(manifolds);
    std::vector<Contact> contacts;
    for (int m = 0; m < manifolds.size(); ++m)
        for (int k = 0; k < manifolds[m]->getNumContacts(); ++k) {
            const btManifoldPoint& point = manifolds[m]->getContactPoint(k);
            const bool             boxIsB = manifolds[m]->getBody1() == &box;
            contacts.push_back({point.getDistance(), boxIsB ? point.m_normalWorldOnB : -point.m_normalWorldOnB});
        }
    algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(algorithm);
    return contacts;
}

// Bullet's own convex test, as the narrow phase ran it before: its deepest contact.
struct BulletDeepest : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* Box;
    bool                     Found = false;
    Contact                  Deepest{BT_LARGE_FLOAT, btVector3(0, 0, 0)};

    explicit BulletDeepest(const btCollisionObject* box) : Box(box) {}

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper* second, int, int) override {
        if (point.getDistance() >= Deepest.Depth) return 0;
        Found   = true;
        Deepest = {point.getDistance(), second->getCollisionObject() == Box ? point.m_normalWorldOnB : -point.m_normalWorldOnB};
        return 0;
    }
};

const Contact* Deepest(const std::vector<Contact>& contacts) {
    const Contact* deepest = nullptr;
    for (const Contact& c : contacts)
        if (!deepest || c.Depth < deepest->Depth) deepest = &c;
    return deepest;
}

struct Pair {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher           ours{&configuration};
    btCollisionDispatcher           bullets{&configuration};
    btDbvtBroadphase                broadphase;
    btCollisionWorld                reference{&bullets, &broadphase, &configuration};
    btCollisionObject               capsule, box;

    Pair() { CapsuleBoxAlgorithm::Register(ours); }
};

struct BoxCase {
    const char* Name;
    btVector3   Half;
    btTransform Pose;
};

// Random poses of limb-sized capsules near boxes, from just apart to sunk in by most of the capsule's
// radius: the deepest contact is as deep as Bullet's and faces the same way, and both see a touch alike.
TEST(CapsuleBoxCollision, AgreesWithBulletsConvexTestOnRandomPoses) {
    const BoxCase boxes[] = {
        {"floor", btVector3(30, 0.5f, 30), btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0))},
        {"crate", btVector3(0.5f, 0.8f, 0.3f), btTransform(btQuaternion(btVector3(1, 2, 0.5f).normalized(), 0.8f), btVector3(0.2f, 0.1f, 0))},
        {"torso", btVector3(0.18f, 0.25f, 0.1f), btTransform(btQuaternion(btVector3(0, 1, 0), 0.3f), btVector3(0, 0, 0))},
    };
    std::mt19937                          random(5);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f), radius(0.05f, 0.3f), length(0.0f, 0.8f);
    for (const BoxCase& boxCase : boxes) {
        Pair       pair;
        btBoxShape boxShape(boxCase.Half);
        boxShape.setMargin(0.04f);
        pair.box.setCollisionShape(&boxShape);
        pair.box.setWorldTransform(boxCase.Pose);
        int compared = 0, disagree = 0, strays = 0;
        for (int i = 0; i < 3000; ++i) {
            const btScalar r = radius(random);
            const int      up = i % 3;
            std::unique_ptr<btCapsuleShape> shape;
            if (up == 0) shape = std::make_unique<btCapsuleShapeX>(r, length(random));
            else if (up == 1) shape = std::make_unique<btCapsuleShape>(r, length(random));
            else shape = std::make_unique<btCapsuleShapeZ>(r, length(random));
            pair.capsule.setCollisionShape(shape.get());
            // Anywhere the capsule may reach the box (near the middle of a big one).
            const btScalar out = r + shape->getHalfHeight() + 0.05f;
            btVector3      local;
            for (int axis = 0; axis < 3; ++axis) local[axis] = unit(random) * (btMin(boxCase.Half[axis], btScalar(1.5)) + out);
            const btVector3 where = boxCase.Pose(local);
            const btQuaternion turn(btVector3(unit(random), unit(random), unit(random)).normalized(), unit(random) * SIMD_PI);
            pair.capsule.setWorldTransform(btTransform(turn, where));

            BulletDeepest bullet(&pair.box);
            pair.reference.contactPairTest(&pair.capsule, &pair.box, bullet);
            const std::vector<Contact> ours = OurContacts(pair.ours, pair.capsule, pair.box, i % 2 == 1);
            const Contact*             deepest = Deepest(ours);
            const bool bulletTouches = bullet.Found && bullet.Deepest.Depth < -0.002f;
            const bool ourTouch      = deepest && deepest->Depth < -0.002f;
            if (bulletTouches != ourTouch) {
                // Only at the edge of touching may rounding differ.
                const btScalar depth = bullet.Found ? bullet.Deepest.Depth : deepest->Depth;
                if (std::fabs(depth + 0.002f) > 0.002f) ++disagree;
                continue;
            }
            // Deeper than the radius and the margin the algorithm hands the pair to Bullet anyway.
            if (!bulletTouches || bullet.Deepest.Depth < -(r + 0.04f) * 0.9f) continue;
            ++compared;
            // Bullet's iterative test strays by a few millimetres now and then on near-spheres.
            EXPECT_NEAR(deepest->Depth, bullet.Deepest.Depth, 0.01f) << boxCase.Name << " case " << i;
            EXPECT_GT(deepest->Normal.dot(bullet.Deepest.Normal), 0.98f) << boxCase.Name << " case " << i;
            if (std::fabs(deepest->Depth - bullet.Deepest.Depth) > 0.002f || deepest->Normal.dot(bullet.Deepest.Normal) < 0.995f)
                ++strays;
        }
        EXPECT_GT(compared, 300) << boxCase.Name;
        EXPECT_LE(strays, compared / 200) << boxCase.Name;
        EXPECT_EQ(disagree, 0) << boxCase.Name;
    }
}

struct PoseCase {
    const char* Name;
    btTransform Capsule; // a capsule of radius 0.1 and 0.6 between its ends' centres, about y
    int         Contacts;
    btVector3   Normal;  // of the deepest contact, from the box towards the capsule
    btScalar    Depth;
};

// A floor box whose top is at y = 0: lying limbs rest on both ends, standing ones on one, a limb half over
// the floor's edge on its end and where it leaves the face, and one sunk through its radius still gets pushed out upwards.
TEST(CapsuleBoxCollision, ReportsTheContactsALimbRestsOn) {
    const btQuaternion lying(btVector3(0, 0, 1), SIMD_HALF_PI);
    const PoseCase     cases[] = {
        {"lying on the face", btTransform(lying, btVector3(0, 0.09f, 0)), 2, btVector3(0, 1, 0), -0.01f},
        {"standing on its end", btTransform(btQuaternion::getIdentity(), btVector3(0, 0.395f, 0)), 1, btVector3(0, 1, 0), -0.005f},
        {"tilted on its end", btTransform(btQuaternion(btVector3(1, 0, 0), 0.5f), btVector3(0, 0.35f, 0)), 1, btVector3(0, 1, 0),
         btScalar(0.35f - 0.3f * std::cos(0.5f) - 0.1f)},
        {"half over the edge", btTransform(lying, btVector3(5.1f, 0.09f, 0)), 2, btVector3(0, 1, 0), -0.01f},
        {"sunk below its radius", btTransform(lying, btVector3(0, -0.05f, 0)), 1, btVector3(0, 1, 0), -0.15f},
    };
    Pair       pair;
    btBoxShape floor(btVector3(5, 0.5f, 5));
    floor.setMargin(0.04f);
    btCapsuleShape limb(0.1f, 0.6f);
    pair.box.setCollisionShape(&floor);
    pair.box.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    pair.capsule.setCollisionShape(&limb);
    for (const PoseCase& c : cases)
        for (const bool boxFirst : {false, true}) {
            pair.capsule.setWorldTransform(c.Capsule);
            const std::vector<Contact> contacts = OurContacts(pair.ours, pair.capsule, pair.box, boxFirst);
            const char* order = boxFirst ? ", box first" : ", capsule first";
            ASSERT_EQ(static_cast<int>(contacts.size()), c.Contacts) << c.Name << order;
            for (const Contact& contact : contacts) {
                EXPECT_GT(contact.Normal.dot(c.Normal), 0.999f) << c.Name << order;
                EXPECT_NEAR(contact.Depth, c.Depth, 0.002f) << c.Name << order;
            }
        }
}

// A limb dropped flat onto the floor settles on both ends, lying level and still.
TEST(CapsuleBoxCollision, ADroppedLimbComesToRestLyingLevel) {
    using namespace physics_test;
    World world;
    Ground(world);
    Entity& limb = world.CreateEntity("Limb");
    limb.transform().SetPosition(Vector3(0, 0.5f, 0));
    limb.transform().SetRotation(Quaternion::Euler(0, 30, 88));
    Rigidbody& body = limb.AddComponent<Rigidbody>();
    body.SetMass(3);
    limb.AddComponent<CapsuleCollider>(0.08f, 0.8f, 1);
    world.Seconds(3.0f);
    const Vector3 along = limb.transform().rotation() * Vector3::up;
    EXPECT_LT(std::fabs(along.y), 0.02f);
    EXPECT_NEAR(body.position().y, 0.08f, 0.01f);
    EXPECT_LT(body.velocity().magnitude(), 0.05f);
    EXPECT_LT(body.angularVelocity().magnitude(), 0.1f);
}

} // namespace
