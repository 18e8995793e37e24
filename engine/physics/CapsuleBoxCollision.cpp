#include "engine/physics/CapsuleBoxCollision.hpp"

#include <new>
#include <utility>

#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>

namespace engine {

namespace {

// Bullet's pool hands out blocks as big as its own largest algorithm; ours must fit in one.
static_assert(sizeof(CapsuleBoxAlgorithm) <= sizeof(btConvexConvexAlgorithm));

// Below this the segment counts as meeting the inner box: the normal of the closest points is then no
// longer well defined.
constexpr btScalar MeetingDistance = btScalar(1e-5);

btGjkEpaPenetrationDepthSolver s_depthSolver; // holds no state

btVector3 ClampToBox(const btVector3& p, const btVector3& half) {
    btVector3 q = p;
    q.setMax(-half);
    q.setMin(half);
    return q;
}

} // namespace

bool SegmentBoxClosest(const btVector3& from, const btVector3& to, const btVector3& half, btScalar& t,
                       btVector3& onSegment, btVector3& onBox) {
    // The squared distance to the box along the segment is convex and, between the points where the
    // segment crosses a face's plane, a plain quadratic: its least value on each stretch is exact.
    const btVector3 d = to - from;
    btScalar        cuts[8];
    int             count = 0;
    cuts[count++]         = 0;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) continue;
        for (const btScalar side : {-half[i], half[i]}) {
            const btScalar cut = (side - from[i]) / d[i];
            if (cut > 0 && cut < 1) cuts[count++] = cut;
        }
    }
    cuts[count++] = 1;
    for (int i = 1; i < count; ++i)
        for (int j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);

    btScalar best = BT_LARGE_FLOAT;
    t             = 0;
    for (int k = 0; k + 1 < count; ++k) {
        const btScalar lo = cuts[k], hi = cuts[k + 1], mid = (lo + hi) / 2;
        btScalar       a = 0, b = 0;
        for (int i = 0; i < 3; ++i) {
            const btScalar p = from[i] + mid * d[i];
            if (p > half[i] || p < -half[i]) {
                a += d[i] * d[i];
                b += d[i] * (from[i] - (p > 0 ? half[i] : -half[i]));
            }
        }
        const btScalar  at    = a > 0 ? btMin(btMax(-b / a, lo), hi) : lo;
        const btVector3 p     = from + d * at;
        const btScalar  dist2 = (p - ClampToBox(p, half)).length2();
        if (dist2 < best) {
            best = dist2;
            t    = at;
        }
    }
    onSegment = from + d * t;
    onBox     = ClampToBox(onSegment, half);
    return best > MeetingDistance * MeetingDistance;
}

CapsuleBoxAlgorithm::CapsuleBoxAlgorithm(btPersistentManifold* manifold, const btCollisionAlgorithmConstructionInfo& info,
                                         const btCollisionObjectWrapper* first, const btCollisionObjectWrapper* second,
                                         bool swapped)
    : btActivatingCollisionAlgorithm(info, first, second), _manifold(manifold), _swapped(swapped) {
    const btCollisionObject* capsule = (swapped ? second : first)->getCollisionObject();
    const btCollisionObject* box     = (swapped ? first : second)->getCollisionObject();
    if (!_manifold && m_dispatcher->needsCollision(capsule, box)) {
        _manifold    = m_dispatcher->getNewManifold(capsule, box);
        _ownManifold = true;
    }
}

CapsuleBoxAlgorithm::~CapsuleBoxAlgorithm() {
    if (_deep) { // it shares our manifold, so it goes first
        _deep->~btCollisionAlgorithm();
        m_dispatcher->freeCollisionAlgorithm(_deep);
    }
    if (_ownManifold && _manifold) m_dispatcher->releaseManifold(_manifold);
}

void CapsuleBoxAlgorithm::processCollision(const btCollisionObjectWrapper* first, const btCollisionObjectWrapper* second,
                                           const btDispatcherInfo& info, btManifoldResult* result) {
    if (!_manifold) return;
    result->setPersistentManifold(_manifold);
    const btCollisionObjectWrapper& capsuleSide = *(_swapped ? second : first);
    const btCollisionObjectWrapper& boxSide     = *(_swapped ? first : second);
    const auto& capsule = *static_cast<const btCapsuleShape*>(capsuleSide.getCollisionShape());
    const auto& box     = *static_cast<const btBoxShape*>(boxSide.getCollisionShape());

    const btTransform& boxPose = boxSide.getWorldTransform();
    const btTransform  inBox   = boxPose.inverseTimes(capsuleSide.getWorldTransform());
    btVector3          axis(0, 0, 0);
    axis[capsule.getUpAxis()] = capsule.getHalfHeight();
    const btVector3 from      = inBox(-axis);
    const btVector3 to        = inBox(axis);
    const btVector3 half      = box.getHalfExtentsWithoutMargin();
    const btScalar  margin    = box.getMargin();
    const btScalar  reach     = capsule.getRadius() + margin;

    btScalar  t;
    btVector3 onSegment, onBox;
    if (!SegmentBoxClosest(from, to, half, t, onSegment, onBox)) {
        if (!_deep) {
            btCollisionAlgorithmConstructionInfo deepInfo(m_dispatcher, 1);
            deepInfo.m_manifold = _manifold;
            void* memory        = m_dispatcher->allocateCollisionAlgorithm(sizeof(btConvexConvexAlgorithm));
            _deep = new (memory) btConvexConvexAlgorithm(_manifold, deepInfo, &capsuleSide, &boxSide, &s_depthSolver, 0, 3);
        }
        // In the manifold's order: the result takes the points it is given as on the manifold's second object.
        _deep->processCollision(&capsuleSide, &boxSide, info, result);
    } else {
        const btScalar threshold = _manifold->getContactBreakingThreshold();
        const auto     touch     = [&](const btVector3& onCore, const btVector3& onInnerBox) {
            const btVector3 offset   = onCore - onInnerBox;
            const btScalar  distance = offset.length();
            if (distance <= MeetingDistance || distance - reach > threshold) return;
            const btVector3 normal = offset / distance; // from the box towards the capsule
            result->addContactPoint(boxPose.getBasis() * normal, boxPose(onInnerBox + normal * margin), distance - reach);
        };
        // The ends as well, when they lie farther from the closest point than the manifold merges points
        // over: a limb lying along a face rests on both. The closest point goes last, so that it replaces
        // whatever point it merges with.
        const btScalar apart = 2 * threshold + margin;
        if ((from - onSegment).length2() > apart * apart) touch(from, ClampToBox(from, half));
        if ((to - onSegment).length2() > apart * apart) touch(to, ClampToBox(to, half));
        touch(onSegment, onBox);
    }
    if (_ownManifold && _manifold->getNumContacts()) result->refreshContactPoints();
}

btCollisionAlgorithm* CapsuleBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                                                const btCollisionObjectWrapper* first,
                                                                                const btCollisionObjectWrapper* second) {
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
    return new (memory) CapsuleBoxAlgorithm(info.m_manifold, info, first, second, m_swapped);
}

void CapsuleBoxAlgorithm::Register(btCollisionDispatcher& dispatcher) {
    static CreateFunc capsuleFirst(false), boxFirst(true); // outlive every dispatcher
    dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &capsuleFirst);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &boxFirst);
}

} // namespace engine
