#pragma once
// For engine/physics sources only (it brings Bullet's headers in through BulletWorld.hpp).
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/BulletWorld.hpp"
#include "engine/physics/UprightSweep.hpp"

namespace engine {

// One shape a controller may meet during a move: a single object's shape or a compound's child, folded
// for the controller's capsule where that works.
struct NearbyShape {
    const btCollisionObject* Object = nullptr;
    const btCollisionShape*  Shape  = nullptr;
    btVector3                Min, Max; // the object's broadphase box
    UprightTarget            Target;   // Target.Pose places Shape, folded or not
    bool                     Upright = false; // Target is folded, for a capsule of this segment:
    btScalar                 HalfHeight = 0;
    int                      UpAxis     = 1;
    bool                     Solid   = false; // static or kinematic: a controller steps out of it
};

// What character controllers sweep against, in a broadphase of its own: copies of the solid objects
// whose layers a controller may meet. Ragdoll parts, triggers and bullets crowd the physics world's
// broadphase around every walking character; here a sweep walks past none of them. The copies share
// the originals' shapes, user pointers and flags, so query callbacks read them as the originals.
class ControllerScene {
    struct NoPairs : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy*, btBroadphaseProxy*) const override { return false; }
    };

    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher           _dispatcher;
    btDbvtBroadphase                _broadphase;
    NoPairs                         _noPairs;
    btCollisionWorld                _world;
    std::unordered_map<const btCollisionObject*, std::unique_ptr<btCollisionObject>> _copies;
    std::vector<const btCollisionObject*>                                             _candidates; // of one sweep
    std::vector<const btCollisionObject*>                                             _found;      // of one gather
    std::uint64_t _version = 0; // counts every change to the copies

public:
    ControllerScene();
    ~ControllerScene();
    ControllerScene(const ControllerScene&)            = delete;
    ControllerScene& operator=(const ControllerScene&) = delete;

    bool Contains(const btCollisionObject& original) const { return _copies.count(&original) != 0; }
    void Add(const btCollisionObject& original);
    void Remove(const btCollisionObject& original);
    void Clear();
    // Copies the original's pose (and flags) after it moved.
    void Sync(const btCollisionObject& original);
    void SyncAll();

    // Bullet's convex sweep for a shape that only moves (no turn), through a linear cast that is cheaper
    // than the general one; the callback filters candidates and takes the hits as usual.
    void ConvexSweep(const btConvexShape& shape, const btVector3& from, const btVector3& to,
                     btCollisionWorld::ConvexResultCallback& callback);

    // The shapes of the copies whose boxes reach into [min, max] that `filter` wants, folded for
    // `capsule`: what a controller may meet while it moves within that box. They stay right while
    // version() stays the same.
    void Gather(const btVector3& min, const btVector3& max, btCollisionWorld::ConvexResultCallback& filter,
                const btCapsuleShape& capsule, std::vector<NearbyShape>& nearby);
    std::uint64_t version() const { return _version; }
    // ConvexSweep against those only, asking the broadphase nothing. Folded shapes are swept exactly when
    // `shape` is a capsule with the segment they were folded for.
    void SweepAmong(const std::vector<NearbyShape>& nearby, const btConvexShape& shape, const btVector3& from,
                    const btVector3& to, btCollisionWorld::ConvexResultCallback& callback);

    std::size_t       size() const { return _copies.size(); }
    btCollisionWorld& world() { return _world; }

private:
    void Cast(const btConvexShape& shape, const btVector3& from, const btVector3& to, const btCollisionObject& object,
              const btCollisionShape& candidate, const btTransform& pose, btCollisionWorld::ConvexResultCallback& callback);
    void Copy(const btCollisionObject& original, btCollisionObject& copy);
    void AddNearby(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& pose,
                   const btCapsuleShape& capsule, std::vector<NearbyShape>& nearby);
};

} // namespace engine
