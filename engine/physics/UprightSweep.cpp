#include "engine/physics/UprightSweep.hpp"

#include <cmath>

#include "engine/physics/RoundedBoxCast.hpp"

namespace engine {

namespace {

// Bullet's GJK cast stops this far from a touch; matching it keeps controllers where they stood before.
constexpr btScalar TouchDistance = btScalar(0.001);
constexpr btScalar Parallel      = btScalar(1e-5);

// A point moving from `p` by `d`, against the box of half extents `core` rounded by `reach`, all in
// the box's frame.
struct RoundedBoxRay : RoundedBoxCast {
    // The first time in [0, 1] the point comes within `reach` of the box, or a value above 1.
    btScalar FirstTouch() const {
        const btScalar gap = (p - Closest(p)).length2();
        // Starting with the cores in each other, GJK finds no contact and lets the shape move on.
        if (gap <= btScalar(1e-12)) return 2;
        if (gap <= reach * reach) return 0;
        // A box thin as a line (two upright capsules, a capsule and a ball): a capsule round one edge.
        if (core.x() == 0 && core.z() == 0) {
            btScalar best = 2;
            Edge(1, btVector3(0, 0, 0), best);
            return best;
        }
        return EnterRoundedBox();
    }

    // From the box towards the point at `t`, which lies outside the box.
    btVector3 NormalAt(btScalar t) const {
        const btVector3 q = p + d * t;
        return (q - Closest(q)).normalized();
    }
};

// The local axis that `axis` lies along, or -1.
int AlongLocalAxis(const btVector3& axis) {
    const int k = axis.closestAxis();
    return std::fabs(axis[k]) >= 1 - Parallel ? k : -1;
}

} // namespace

bool FoldUpright(const btCapsuleShape& capsule, const btCollisionShape& target, const btTransform& pose,
                 UprightTarget& folded) {
    const btMatrix3x3& basis = pose.getBasis();
    const int          up    = capsule.getUpAxis();
    // The capsule's axis in the target's frame (the basis transposed, times the up axis).
    const int axis = AlongLocalAxis(basis[up]);
    if (axis < 0) return false;
    folded.Core = btVector3(0, 0, 0);
    switch (target.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
        const auto& box = static_cast<const btBoxShape&>(target);
        folded.Core     = box.getHalfExtentsWithoutMargin();
        folded.Rounding = box.getMargin();
        if (folded.Core.x() < 0 || folded.Core.y() < 0 || folded.Core.z() < 0) return false;
        break;
    }
    case SPHERE_SHAPE_PROXYTYPE: folded.Rounding = static_cast<const btSphereShape&>(target).getRadius(); break;
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& other = static_cast<const btCapsuleShape&>(target);
        if (other.getUpAxis() != axis) return false;
        folded.Core[axis] = other.getHalfHeight();
        folded.Rounding   = other.getRadius();
        break;
    }
    default: return false;
    }
    folded.Core[axis] += capsule.getHalfHeight();
    folded.Pose    = pose;
    folded.Aligned = basis == btMatrix3x3::getIdentity();
    return true;
}

bool SweepUpright(const UprightTarget& target, btScalar radius, const btVector3& from, const btVector3& to,
                  UprightSweepHit& hit) {
    const btMatrix3x3& basis = target.Pose.getBasis();
    const btVector3    start = from - target.Pose.getOrigin();
    const btVector3    move  = to - from;
    RoundedBoxRay      ray{{target.Aligned ? start : start * basis, target.Aligned ? move : move * basis,
                         target.Core, target.Rounding + radius + TouchDistance}};
    const btScalar t = ray.FirstTouch();
    if (t > 1) return false;
    const btVector3 normal = ray.NormalAt(t);
    if (normal.dot(ray.d) >= 0) return false; // along or away from the surface
    const btVector3 q = ray.p + ray.d * t;
    const btVector3 onSurface = ray.Closest(q) + normal * target.Rounding;
    hit.Fraction = t;
    hit.Normal   = target.Aligned ? normal : basis * normal;
    hit.Point    = target.Aligned ? onSurface + target.Pose.getOrigin() : target.Pose * onSurface;
    return true;
}

void OverlapUpright(const UprightTarget& target, btScalar radius, const btVector3& center, btScalar& depth,
                    btVector3& push) {
    const btMatrix3x3& basis  = target.Pose.getBasis();
    const btVector3    offset = center - target.Pose.getOrigin();
    const btVector3    p      = target.Aligned ? offset : offset * basis;
    const btVector3&   core   = target.Core;
    const btScalar     reach  = target.Rounding + radius;
    const btVector3    closest(btClamped(p.x(), -core.x(), core.x()), btClamped(p.y(), -core.y(), core.y()),
                               btClamped(p.z(), -core.z(), core.z()));
    const btVector3 out      = p - closest;
    const btScalar  distance = out.length();
    btVector3       normal(0, 0, 0);
    if (distance > btScalar(1e-6)) {
        depth  = reach - distance;
        normal = out / distance;
    } else {
        // The segment inside the box: out through the nearest face.
        int      face = 0;
        btScalar left = BT_LARGE_FLOAT;
        for (int i = 0; i < 3; ++i) {
            const btScalar l = core[i] - std::fabs(p[i]);
            if (l < left) {
                left = l;
                face = i;
            }
        }
        normal[face] = p[face] < 0 ? -1 : 1;
        depth        = left + reach;
    }
    push = target.Aligned ? normal : basis * normal;
}

bool SweepUprightCapsule(const btCapsuleShape& moving, const btVector3& from, const btVector3& to,
                         const btCollisionShape& target, const btTransform& pose, bool& found, UprightSweepHit& hit) {
    UprightTarget folded;
    if (!FoldUpright(moving, target, pose, folded)) return false;
    found = SweepUpright(folded, moving.getRadius(), from, to, hit);
    return true;
}

bool UprightCapsuleOverlap(const btCapsuleShape& capsule, const btVector3& center, const btCollisionShape& target,
                           const btTransform& pose, btScalar& depth, btVector3& push) {
    UprightTarget folded;
    if (!FoldUpright(capsule, target, pose, folded)) return false;
    OverlapUpright(folded, capsule.getRadius(), center, depth, push);
    return true;
}

} // namespace engine
