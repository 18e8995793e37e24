#pragma once
// For engine/physics sources only (it brings Bullet's headers in through BulletWorld.hpp).
#include "engine/physics/BulletWorld.hpp"

namespace engine {

struct SphereSweepHit {
    const btCollisionObject* Object   = nullptr;
    btScalar                 Fraction = 1; // of the motion
    btVector3                Normal{0, 0, 0}; // world space, from the object towards the sphere
};

// Where a sphere of `radius` moved from `from` to `to` first meets an object of `world`, as Bullet's
// continuous steps sweep one for `mover`: the objects its own sweep callback takes (not the mover, the
// filter groups, the pair filter, the dispatcher's needsCollision and needsResponse), and only hits
// met moving in by more than `allowedPenetration`. A part carrier is taken only when the sweep comes near
// its box, which spares a deferred one placing its parts. Spheres, capsules and boxes, alone or as
// compound children, are swept exactly (SweepSphereLocal); any other shape goes through Bullet's own cast.
SphereSweepHit SweepSphereThrough(btCollisionWorld& world, btCollisionObject& mover, btScalar radius,
                                  const btVector3& from, const btVector3& to, btScalar allowedPenetration);

} // namespace engine
