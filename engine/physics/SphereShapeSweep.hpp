#pragma once
// For engine/physics sources only (it brings Bullet's headers in through BulletWorld.hpp).
#include "engine/physics/BulletWorld.hpp"

namespace engine {

enum class ShapeSweep { Miss, Hit, Unknown };

// A sphere of `radius` moved (not turned) from `start` by `motion` against a sphere, capsule or box
// shape, all in the shape's frame, answered as Bullet's continuous cast (btContinuousConvexCollision)
// answers but with exact distances in place of GJK's. Each shape is a core (a point, a segment, a box)
// rounded by its margin, as GJK sees it, so the moving centre meets that core rounded by margin +
// radius. A touch counts from 0.001 apart; moving along or away from the surface is no hit. On a hit,
// the `fraction` of the motion where Bullet's steps stop and the unit normal there, from the shape
// towards the sphere (out through the nearest face from inside). Unknown for other shapes and for
// scaled ones, which the caller casts the general way.
ShapeSweep SweepSphereLocal(const btCollisionShape& shape, const btVector3& start, const btVector3& motion,
                            btScalar radius, btScalar& fraction, btVector3& normal);

} // namespace engine
