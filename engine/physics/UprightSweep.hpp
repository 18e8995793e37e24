#pragma once
// For engine/physics sources only (it brings Bullet's headers in through BulletWorld.hpp).
#include "engine/physics/BulletWorld.hpp"

namespace engine {

struct UprightSweepHit {
    btScalar  Fraction = 1; // of the motion, where the moving shape first touches
    btVector3 Normal;       // world space, from the target towards the moving shape
    btVector3 Point;        // on the target's surface
};

// A character's upright capsule moved without turning against a box, a sphere or a capsule parallel to
// it, worked out exactly rather than by iterating GJK. The capsule's segment folds into the target (a
// box grows along the axis, two capsules' segments add up), which leaves a point moving on a line
// against a box with rounded edges. It answers as Bullet's GJK cast does: margins included, a touch
// counts from 0.001 apart, and moving along or away from a surface is no hit.
//
// The box round a capsule standing (not turned) at `center`, as Bullet's getAabb works it out, without
// the call into the library.
inline void UprightBox(const btCapsuleShape& capsule, const btVector3& center, btVector3& min, btVector3& max) {
    btVector3 half(capsule.getRadius(), capsule.getRadius(), capsule.getRadius());
    half[capsule.getUpAxis()] += capsule.getHalfHeight();
    min = center - half;
    max = center + half;
}

// A target folded for one capsule (its up axis and segment): what the sweeps and overlaps below work
// on. A controller folds what lies near it once per move and sweeps against that several times.
struct UprightTarget {
    btTransform Pose;
    btVector3   Core;         // the folded box's half extents, in the target's frame
    btScalar    Rounding = 0; // the target's own
    bool        Aligned  = false; // the target's frame is not turned: no rotation to apply
};

// False when the pair is not one these functions know (another shape, a tilted target).
bool FoldUpright(const btCapsuleShape& capsule, const btCollisionShape& target, const btTransform& pose,
                 UprightTarget& folded);
// A capsule of `radius` (with the segment it was folded for) moved from `from` to `to`: true with the
// hit when it touches.
bool SweepUpright(const UprightTarget& target, btScalar radius, const btVector3& from, const btVector3& to,
                  UprightSweepHit& hit);
// Depth (negative: apart) and the unit push out, for such a capsule standing at `center`.
void OverlapUpright(const UprightTarget& target, btScalar radius, const btVector3& center, btScalar& depth,
                    btVector3& push);

// The same, for a shape not folded yet.
// Returns false when the pair is not one it knows (another shape, a tilted target); `hit` is then
// untouched and the caller casts the general way. Otherwise `found` says whether there was a hit.
bool SweepUprightCapsule(const btCapsuleShape& moving, const btVector3& from, const btVector3& to,
                         const btCollisionShape& target, const btTransform& pose, bool& found, UprightSweepHit& hit);

// How deep the same capsule, standing at `center`, is in the target (negative: apart by that much) and
// which way (world space, unit) pushes it out. False for a pair it does not know, as above.
bool UprightCapsuleOverlap(const btCapsuleShape& capsule, const btVector3& center, const btCollisionShape& target,
                           const btTransform& pose, btScalar& depth, btVector3& push);

} // namespace engine
