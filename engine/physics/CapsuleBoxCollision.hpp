#pragma once
// For engine/physics sources only (it brings Bullet's headers in through BulletWorld.hpp).
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>

#include "engine/physics/BulletWorld.hpp"

namespace engine {

// The closest points of a segment and a box centred on the origin with half extents `half`, in the box's
// frame. `t` is the share of the way from `from` to `to`. False when the segment meets the box.
bool SegmentBoxClosest(const btVector3& from, const btVector3& to, const btVector3& half, btScalar& t,
                       btVector3& onSegment, btVector3& onBox);

// Capsules against boxes (a fallen ragdoll's limbs on the floor, mostly) without Bullet's iterative
// convex test: the capsule's segment and the box's inner box (Bullet rounds a box by its margin) are
// apart as long as the capsule sinks in less than its radius and the margin, and then the closest
// points are found directly. Besides them it reports the segment's ends when they touch too, so a limb
// lying on a face rests on two points at once instead of gathering them over steps. Deeper overlaps go
// to Bullet's own convex algorithm.
class CapsuleBoxAlgorithm : public btActivatingCollisionAlgorithm {
    btPersistentManifold* _manifold    = nullptr;
    bool                  _ownManifold = false;
    bool                  _swapped;             // the box is the first object
    btCollisionAlgorithm* _deep = nullptr;      // Bullet's convex algorithm on our manifold, made when needed

public:
    CapsuleBoxAlgorithm(btPersistentManifold* manifold, const btCollisionAlgorithmConstructionInfo& info,
                        const btCollisionObjectWrapper* first, const btCollisionObjectWrapper* second, bool swapped);
    ~CapsuleBoxAlgorithm() override;

    void     processCollision(const btCollisionObjectWrapper* first, const btCollisionObjectWrapper* second,
                              const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&, btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (_manifold && _ownManifold) manifolds.push_back(_manifold);
    }

    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        explicit CreateFunc(bool swapped) { m_swapped = swapped; }
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* first,
                                                       const btCollisionObjectWrapper* second) override;
    };

    // Puts the algorithm in for both orders of capsule and box.
    static void Register(btCollisionDispatcher& dispatcher);
};

} // namespace engine
