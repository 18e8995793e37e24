#include "engine/physics/SphereShapeSweep.hpp"

#include <cmath>

#include "engine/physics/RoundedBoxCast.hpp"

namespace engine {

namespace {

// Bullet's time of impact stops once the shapes are this close, so a start this close is a touch.
constexpr btScalar TouchDistance = btScalar(0.001);
constexpr int      MaxSteps      = 64; // Bullet's limit on its time-of-impact steps

// The centre moving from `p` by `d` against the box of half extents `core` rounded by `reach`.
struct RoundedCore : RoundedBoxCast {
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
        return EnterRoundedBox();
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
    const RoundedCore ray{{start, motion, core, rounding + radius}};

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
