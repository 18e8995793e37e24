#include "engine/physics/SphereShapeSweep.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Bullet's time of impact stops once the shapes are this close, so a start this close is a touch.
constexpr btScalar TouchDistance = btScalar(0.001);
constexpr btScalar Tiny          = btScalar(1e-12);
constexpr int      MaxSteps      = 64; // Bullet's limit on its time-of-impact steps

// The centre moving from `p` by `d` against the box of half extents `core` rounded by `reach`.
struct RoundedCore {
    btVector3 p, d, core;
    btScalar  reach;

    btVector3 Closest(const btVector3& q) const {
        return btVector3(btClamped(q.x(), -core.x(), core.x()), btClamped(q.y(), -core.y(), core.y()),
                         btClamped(q.z(), -core.z(), core.z()));
    }

    // Entry into the ball round `center`, when it comes before `best`; the start lies outside it.
    void Ball(const btVector3& center, btScalar& best) const {
        const btVector3 m = p - center;
        const btScalar  b = m.dot(d);
        if (b >= 0) return; // moving away
        const btScalar a    = d.length2();
        const btScalar c    = m.length2() - reach * reach;
        const btScalar disc = b * b - a * c;
        if (disc < 0) return;
        const btScalar t = std::max((-b - std::sqrt(disc)) / a, btScalar(0));
        if (t < best) best = t;
    }

    // Entry into the capsule round the core's edge along axis `w` through `corner`'s other two coordinates.
    void Edge(int w, const btVector3& corner, btScalar& best) const {
        const int      u = (w + 1) % 3, v = (w + 2) % 3;
        const btScalar mu = p[u] - corner[u], mv = p[v] - corner[v];
        const btScalar a  = d[u] * d[u] + d[v] * d[v];
        if (a > Tiny) {
            const btScalar b    = mu * d[u] + mv * d[v];
            const btScalar c    = mu * mu + mv * mv - reach * reach;
            const btScalar disc = b * b - a * c;
            // The end balls lie inside the endless cylinder round the edge: missing that misses them.
            if (disc < 0) return;
            const btScalar t = (-b - std::sqrt(disc)) / a;
            if (t >= best) return;
            if (t >= 0 && std::fabs(p[w] + t * d[w]) <= core[w]) {
                best = t;
                return;
            }
        }
        btVector3 end = corner;
        end[w]        = core[w];
        Ball(end, best);
        end[w] = -core[w];
        Ball(end, best);
    }

    // How far the centre at `q` is out of the rounded core (negative: in it), and the unit normal out.
    btScalar Gap(const btVector3& q, btVector3& normal) const {
        const btVector3 out      = q - Closest(q);
        const btScalar  distance = out.length();
        if (distance > btScalar(1e-6)) {
            normal = out / distance;
            return distance - reach;
        }
        // On or in the core: out through the nearest face.
        int      face = 0;
        btScalar left = BT_LARGE_FLOAT;
        for (int i = 0; i < 3; ++i) {
            const btScalar l = core[i] - std::fabs(q[i]);
            if (l < left) {
                left = l;
                face = i;
            }
        }
        normal       = btVector3(0, 0, 0);
        normal[face] = q[face] < 0 ? -1 : 1;
        return -left - reach;
    }

    // The first time in [0, 1] the centre reaches the rounded core from outside it, or a value above 1.
    btScalar FirstTouch() const {
        int thin = 0, axis = 0;
        for (int i = 0; i < 3; ++i) {
            if (core[i] > 0) {
                ++thin;
                axis = i;
            }
        }
        btScalar best = 2;
        if (thin == 0) {
            Ball(btVector3(0, 0, 0), best);
            return best;
        }
        if (thin == 1) {
            Edge(axis, btVector3(0, 0, 0), best);
            return best;
        }
        // The core grown by the reach on every axis first; its edges and corners are rounded off after.
        btScalar enter = 0, leave = 1;
        for (int i = 0; i < 3; ++i) {
            const btScalar grown = core[i] + reach;
            if (std::fabs(d[i]) < Tiny) {
                if (std::fabs(p[i]) > grown) return 2;
                continue;
            }
            btScalar t0 = (-grown - p[i]) / d[i], t1 = (grown - p[i]) / d[i];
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
        if (outside == 2) {
            Edge(inside, corner, best);
        } else {
            for (int w = 0; w < 3; ++w) Edge(w, corner, best);
        }
        return best;
    }
};

// The core and rounding of a shape as GJK sees it; false for a shape this does not know.
bool CoreOf(const btCollisionShape& shape, btVector3& core, btScalar& rounding) {
    if (shape.getLocalScaling() != btVector3(1, 1, 1)) return false;
    core = btVector3(0, 0, 0);
    switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: rounding = static_cast<const btSphereShape&>(shape).getRadius(); return true;
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule          = static_cast<const btCapsuleShape&>(shape);
        core[capsule.getUpAxis()] = capsule.getHalfHeight();
        rounding                     = capsule.getRadius();
        return true;
    }
    case BOX_SHAPE_PROXYTYPE: {
        const auto& box = static_cast<const btBoxShape&>(shape);
        core            = box.getHalfExtentsWithoutMargin();
        rounding        = box.getMargin();
        return core.x() >= 0 && core.y() >= 0 && core.z() >= 0;
    }
    default: return false;
    }
}

} // namespace

ShapeSweep SweepSphereLocal(const btCollisionShape& shape, const btVector3& start, const btVector3& motion,
                            btScalar radius, btScalar& fraction, btVector3& normal) {
    btVector3 core;
    btScalar  rounding;
    if (!CoreOf(shape, core, rounding)) return ShapeSweep::Unknown;
    const RoundedCore ray{start, motion, core, rounding + radius};

    btScalar gap = ray.Gap(start, normal);
    if (gap > TouchDistance) {
        // Never that close: no touch. The exact answer is cheap and turns most shapes down.
        RoundedCore near = ray;
        near.reach += TouchDistance;
        if (near.FirstTouch() > 1) return ShapeSweep::Miss;
    }
    // Then Bullet's own steps (btContinuousConvexCollision), with exact distances for GJK's: advance by the
    // gap over the closing speed until within the touch distance. Where that stops, short of the touch
    // on a curved surface met at a slant, is where Bullet's sweep stops.
    btScalar lambda = 0;
    if (-motion.dot(normal) <= SIMD_EPSILON) return ShapeSweep::Miss; // leaving, or along the surface
    for (int step = 1; gap > TouchDistance; ++step) {
        const btScalar closing = -motion.dot(normal);
        if (closing <= SIMD_EPSILON || step > MaxSteps) return ShapeSweep::Miss;
        const btScalar next = lambda + gap / closing;
        if (next > 1 || next <= lambda) return ShapeSweep::Miss;
        lambda = next;
        gap    = ray.Gap(start + motion * lambda, normal);
    }
    fraction = lambda;
    return ShapeSweep::Hit;
}

} // namespace engine
