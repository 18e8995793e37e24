#include "engine/physics/UprightSweep.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Bullet's GJK cast stops this far from a touch; matching it keeps controllers where they stood before.
constexpr btScalar TouchDistance = btScalar(0.001);
constexpr btScalar Parallel      = btScalar(1e-5);

// A point moving from `p` by `d`, against the box of half extents `core` rounded by `radius`, all in
// the box's frame.
struct RoundedBoxRay {
    btVector3 p, d, core;
    btScalar  radius;

    btVector3 Closest(const btVector3& q) const {
        return btVector3(btClamped(q.x(), -core.x(), core.x()), btClamped(q.y(), -core.y(), core.y()),
                         btClamped(q.z(), -core.z(), core.z()));
    }

    // The smaller root of the entry into a sphere at `center`, when it lies in [0, best).
    void Sphere(const btVector3& center, btScalar& best) const {
        const btVector3 m = p - center;
        const btScalar  a = d.length2();
        const btScalar  b = m.dot(d);
        const btScalar  c = m.length2() - radius * radius;
        if (a <= btScalar(0)) return;
        const btScalar disc = b * b - a * c;
        if (disc < 0) return;
        const btScalar t = (-b - std::sqrt(disc)) / a;
        if (t >= 0 && t < best) best = t;
    }

    // Entry into the capsule round the edge along axis `w` whose other two coordinates are those of `corner`.
    void Edge(int w, const btVector3& corner, btScalar& best) const {
        const int      u = (w + 1) % 3, v = (w + 2) % 3;
        const btScalar mu = p[u] - corner[u], mv = p[v] - corner[v];
        const btScalar a  = d[u] * d[u] + d[v] * d[v];
        if (a > btScalar(1e-12)) {
            const btScalar b    = mu * d[u] + mv * d[v];
            const btScalar c    = mu * mu + mv * mv - radius * radius;
            const btScalar disc = b * b - a * c;
            // The end spheres lie inside the endless cylinder round the edge: where the point stays out of
            // that until `best`, it touches neither.
            if (disc < 0) return;
            const btScalar root = std::sqrt(disc);
            const btScalar t    = (-b - root) / a;
            if (t >= best || (-b + root) / a < 0) return;
            if (t >= 0 && std::fabs(p[w] + t * d[w]) <= core[w]) {
                best = t;
                return;
            }
        }
        btVector3 end = corner;
        end[w]        = core[w];
        Sphere(end, best);
        end[w] = -core[w];
        Sphere(end, best);
    }

    // The first time in [0, 1] the point comes within `radius` of the box, or a value above 1.
    btScalar FirstTouch() const {
        const btScalar gap = (p - Closest(p)).length2();
        // Starting with the cores in each other, GJK finds no contact and lets the shape move on.
        if (gap <= btScalar(1e-12)) return 2;
        if (gap <= radius * radius) return 0;
        // A box thin as a line (two upright capsules, a capsule and a ball): a capsule round one edge.
        if (core.x() == 0 && core.z() == 0) {
            btScalar best = 2;
            Edge(1, btVector3(0, 0, 0), best);
            return best;
        }
        // The box grown by the radius first; its corners and edges are rounded off after.
        btScalar enter = 0, leave = 1;
        for (int i = 0; i < 3; ++i) {
            const btScalar reach = core[i] + radius;
            if (std::fabs(d[i]) < btScalar(1e-12)) {
                if (std::fabs(p[i]) > reach) return 2;
                continue;
            }
            btScalar t0 = (-reach - p[i]) / d[i], t1 = (reach - p[i]) / d[i];
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
            if (enter > leave) return 2;
        }
        const btVector3 q = p + d * enter;
        int             outside = 0, inside = 0;
        btVector3       corner;
        for (int i = 0; i < 3; ++i) {
            corner[i] = q[i] < 0 ? -core[i] : core[i];
            if (std::fabs(q[i]) > core[i])
                ++outside;
            else
                inside = i;
        }
        if (outside <= 1) return enter; // on a face
        btScalar best = 2;
        if (outside == 2) {
            Edge(inside, corner, best);
        } else {
            for (int w = 0; w < 3; ++w) Edge(w, corner, best);
        }
        return best;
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
    RoundedBoxRay      ray{target.Aligned ? start : start * basis, target.Aligned ? move : move * basis,
                      target.Core, target.Rounding + radius + TouchDistance};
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
