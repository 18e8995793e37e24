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
    btVector3                Min, Max; // the object's box
    UprightTarget            Target;   // Target.Pose places Shape, folded or not
    bool                     Upright = false; // Target is folded, for a capsule of this segment:
    btScalar                 HalfHeight = 0;
    int                      UpAxis     = 1;
    bool                     Solid   = false; // static or kinematic: a controller steps out of it
};

// What character controllers sweep against, in a space of its own: copies of the solid objects whose
// layers a controller may meet, listed in a grid of square cells across the ground (objects wider than a
// few cells, the ground and long walls, on a list of their own). Ragdoll parts, triggers and bullets
// crowd the physics world's broadphase around every walking character; here a sweep walks past none of
// them. The copies share the originals' shapes, user pointers and flags, so query callbacks read them as
// the originals.
class ControllerScene {
    struct Copy {
        std::unique_ptr<btCollisionObject> Object;
        btVector3                          Min, Max; // its box, with Bullet's contact margin
        int                                X0 = 0, Z0 = 0, X1 = -1, Z1 = -1; // the cells it is listed in
        bool                               Large = false;
        bool                               Moving = false; // a character controller's: it moves every frame
        // Its shape as the last gather folded it (a single shape, not a compound), until it moves.
        NearbyShape                        Folded;
        bool                               HasFolded = false;
        std::uint32_t                      Seen  = 0; // the query that last found it
    };
    // Where the rest (everything but controllers) changed lately, for the controllers' kept gathers.
    struct Change {
        btVector3 Min, Max;
    };
    // A controller that finds more changes than these since its last look gathers again, which costs
    // about as much as looking through them.
    static constexpr std::uint64_t KeptChanges = 256;

    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher           _dispatcher;
    btDbvtBroadphase                _broadphase; // stays empty: the world needs one
    btCollisionWorld                _world;      // for Bullet's pair tests
    std::unordered_map<const btCollisionObject*, std::unique_ptr<Copy>> _copies;
    std::vector<std::pair<const btCollisionObject*, Copy*>>              _order; // as added: fixes every walk's order
    // Controllers' copies are listed apart from the rest, so that a gather of either walks past the other.
    std::unordered_map<std::uint64_t, std::vector<Copy*>>               _cells, _movingCells;
    std::vector<Copy*>                                                  _large, _movingLarge;
    std::vector<Copy*>                                                  _found; // of one query
    std::uint32_t                                                       _query   = 0;
    std::uint64_t                                                       _version = 0; // counts every change
    std::uint64_t                                                       _settled = 0; // counts changes to the rest
    std::uint64_t                                                       _moved   = 0; // counts changes to controllers' copies
    std::vector<Change>                                                 _changes; // the last KeptChanges of those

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

    // A convex sweep for a shape that only moves (no turn), through a linear cast that is cheaper than
    // the general one; the callback filters candidates and takes the hits as usual.
    void ConvexSweep(const btConvexShape& shape, const btVector3& from, const btVector3& to,
                     btCollisionWorld::ConvexResultCallback& callback);
    // Bullet's contact test of `object` (not a copy) against the copies the callback wants.
    void ContactTest(btCollisionObject& object, btCollisionWorld::ContactResultCallback& callback);

    // The shapes of the copies whose boxes reach into [min, max] that `filter` wants, folded for
    // `capsule`: what a controller may meet while it moves within that box. Gather takes every copy but
    // the controllers' own, in place of what `nearby` held; those stay right while Unchanged says so for
    // the box. GatherMoving adds the controllers' copies, which move all the time: right while moved()
    // stays the same.
    void Gather(const btVector3& min, const btVector3& max, btCollisionWorld::ConvexResultCallback& filter,
                const btCapsuleShape& capsule, std::vector<NearbyShape>& nearby);
    void GatherMoving(const btVector3& min, const btVector3& max, btCollisionWorld::ConvexResultCallback& filter,
                      const btCapsuleShape& capsule, std::vector<NearbyShape>& nearby);
    std::uint64_t version() const { return _version; }
    // Counts changes to copies other than the controllers'; Unchanged says whether none of those since
    // `settled` (an earlier settled()) reached into [min, max].
    std::uint64_t settled() const { return _settled; }
    // Counts changes to the controllers' copies: GatherMoving's shapes stay right while it stays the same.
    std::uint64_t moved() const { return _moved; }
    bool          Unchanged(std::uint64_t settled, const btVector3& min, const btVector3& max) const;
    // ConvexSweep against those only. Folded shapes are swept exactly when `shape` is a capsule with the
    // segment they were folded for.
    void SweepAmong(const std::vector<NearbyShape>& nearby, const btConvexShape& shape, const btVector3& from,
                    const btVector3& to, btCollisionWorld::ConvexResultCallback& callback);

    std::size_t size() const { return _copies.size(); }

private:
    void Cast(const btConvexShape& shape, const btVector3& from, const btVector3& to, const btCollisionObject& object,
              const btCollisionShape& candidate, const btTransform& pose, btCollisionWorld::ConvexResultCallback& callback);
    void Update(const btCollisionObject& original, Copy& copy);
    void Changed(const Copy& copy, const btVector3& min, const btVector3& max);
    void Place(Copy& copy);
    void List(Copy& copy);
    void Unlist(Copy& copy);
    // The copies whose boxes overlap [min, max], each once, in a fixed order; valid until the next query.
    const std::vector<Copy*>& Query(const btVector3& min, const btVector3& max);
    void Consider(const std::unordered_map<std::uint64_t, std::vector<Copy*>>& cells, const std::vector<Copy*>& large,
                  const btVector3& min, const btVector3& max, bool moving);
    void Collect(const std::vector<Copy*>& found, btCollisionWorld::ConvexResultCallback& filter,
                 const btCapsuleShape& capsule, std::vector<NearbyShape>& nearby);
    void AddNearby(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& pose,
                   const btVector3& min, const btVector3& max, const btCapsuleShape& capsule,
                   std::vector<NearbyShape>& nearby);
};

} // namespace engine
