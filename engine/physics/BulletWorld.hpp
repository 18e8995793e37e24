#pragma once
// For engine/physics sources only: the one place that brings Bullet's headers in.
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/physics/IndexedPairCache.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/SolverRows.hpp"
#include "engine/physics/SweptDynamicsWorld.hpp"

namespace engine {

// Our vectors and quaternions share Bullet's component order and algebra, so conversions are copies.
inline btVector3    ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline btTransform  ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }
inline Vector3      FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline Quaternion   FromBt(const btQuaternion& q) { return Quaternion(q.x(), q.y(), q.z(), q.w()); }

// What a Bullet object's user pointer is.
enum BulletObjectKind : int {
    ColliderObject = 1, // a Collider with its own object (static, trigger, character controller)
    BodyObject     = 2, // a Rigidbody
    CarrierObject  = 3, // a PartCarrier: kinematic bodies' colliders as its compound children
};

// The collider behind a Bullet object, given the compound child index Bullet reports (-1 when none).
Collider* ColliderOfObject(const btCollisionObject& object, int childIndex);
// The same for one side of a contact, given its point on that object: a contact that names no child
// (Bullet's predictive contacts of fast continuous bodies) is on the compound child nearest the point.
Collider* ContactColliderOf(const btCollisionObject& object, int childIndex, const btVector3& point);

// Whether the narrow phase can be skipped for two objects because their broadphase boxes (each its
// shape's box grown by Bullet's contact breaking threshold, and for a moving body the box of its last
// step as well) are apart by more than the contact threshold of a manifold between them: the narrow
// phase would then drop every contact point anyway.
bool ProxiesApart(const btBroadphaseProxy& a, const btBroadphaseProxy& b);

// Asks our world again before each pair's narrow phase: a safety net behind the pair filter below.
class FilteringDispatcher : public btCollisionDispatcher {
    const PhysicsWorld& _physics;

    // The broadphase keeps a pair while the boxes it stretched ahead of both objects' motion overlap, so
    // most pairs (parts of one ragdoll side by side, a carrier's box around a whole body) are not even
    // close: those skip the narrow phase and drop their algorithm (and contacts) as the narrow phase would.
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
        if (ProxiesApart(*pair.m_pProxy0, *pair.m_pProxy1)) {
            if (pair.m_algorithm) {
                pair.m_algorithm->~btCollisionAlgorithm();
                dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
                pair.m_algorithm = nullptr;
            }
            return;
        }
        defaultNearCallback(pair, dispatcher, info);
    }

public:
    FilteringDispatcher(btCollisionConfiguration* configuration, const PhysicsWorld& physics)
        : btCollisionDispatcher(configuration), _physics(physics) {
        setNearCallback(&NearCallback);
    }

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return _physics.ShouldInteract(*a, *b) && btCollisionDispatcher::needsCollision(a, b);
    }
};

// Keeps pairs that do not interact (two static colliders, a body and its own trigger, kinematic parts
// side by side, layers that ignore each other) out of the broadphase's pair cache.
class PairFilter : public btOverlapFilterCallback {
    const PhysicsWorld& _physics;

public:
    explicit PairFilter(const PhysicsWorld& physics) : _physics(physics) {}

    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return _physics.ProxiesInteract(*a, *b);
    }
};

struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration     Configuration;
    FilteringDispatcher                 Dispatcher;
    IndexedPairCache                    Pairs; // before the broadphase, which uses it to its end
    btDbvtBroadphase                    Broadphase;
    PairFilter                          Filter;
    RowSolver                           Solver;
    SweptDynamicsWorld                  World;

    explicit Bullet(const PhysicsWorld& physics);
};

} // namespace engine
