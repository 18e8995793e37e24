#pragma once
// For engine/physics sources only (it brings Bullet's headers in through BulletWorld.hpp).
#include "engine/physics/BulletWorld.hpp"

namespace engine {

enum class ShapeSweep { Miss, Hit, Unknown };

// A sphere of `radius` moved (not turned) from `start` by `motion` against a sphere, capsule or box
// shape, all in the shape's frame, worked out exactly rather than by Bullet's iterated GJK. Each shape
// is a core (a point, a segment, a box) rounded by its margin, as GJK sees it, so the moving centre
// meets that core rounded by margin + radius. On a hit, `fraction` of the motion and the unit normal
// (from the shape towards the sphere) where it first touches; a start within 0.001 of touching, or
// inside, is a hit at 0 with the normal out, unless the motion leads out. Unknown for other shapes
// and for scaled ones, which the caller casts the general way.
ShapeSweep SweepSphereLocal(const btCollisionShape& shape, const btVector3& start, const btVector3& motion,
                            btScalar radius, btScalar& fraction, btVector3& normal);

} // namespace engine
