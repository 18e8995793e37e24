#include "engine/physics/SphereSweep.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/physics/SphereShapeSweep.hpp"

namespace engine {

namespace {

// Whether the segment from `from` by `motion`, up to `reach` of it, passes through the box.
bool SegmentMeetsBox(const btVector3& from, const btVector3& motion, btScalar reach, const btVector3& min,
                     const btVector3& max) {
    btScalar enter = 0, leave = reach;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(motion[i]) < btScalar(1e-12)) {
            if (from[i] < min[i] || from[i] > max[i]) return false;
            continue;
        }
        const btScalar inverse = 1 / motion[i];
        btScalar       t0 = (min[i] - from[i]) * inverse, t1 = (max[i] - from[i]) * inverse;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

class SphereSweepCallback : public btBroadphaseRayCallback {
    btCollisionWorld&        _world;
    btCollisionObject&       _mover;
    btBroadphaseProxy&       _moverProxy;
    const btScalar           _radius;
    const btVector3          _from, _to, _motion;
    const btScalar           _allowedPenetration;
    std::optional<btSphereShape> _castShape; // for shapes swept the general way, made when first needed

    // Bullet's sweep callback keeps a hit only when the sphere moves into it.
    void Offer(const btCollisionObject& object, btScalar fraction, const btVector3& normal) {
        if (fraction >= Hit.Fraction || !object.hasContactResponse()) return;
        if (normal.dot(_motion) >= -_allowedPenetration) return;
        Hit.Object   = &object;
        Hit.Fraction = fraction;
        Hit.Normal   = normal;
    }

    struct GeneralCast : btCollisionWorld::ConvexResultCallback {
        SphereSweepCallback& Sweep;
        explicit GeneralCast(SphereSweepCallback& sweep) : Sweep(sweep) { m_closestHitFraction = sweep.Hit.Fraction; }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
            const btCollisionObject& object = *result.m_hitCollisionObject;
            // The direction test takes the normal as given, as Bullet's does.
            if (result.m_hitNormalLocal.dot(Sweep._motion) >= -Sweep._allowedPenetration) return 1;
            const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                        : object.getWorldTransform().getBasis() * result.m_hitNormalLocal;
            Sweep.Offer(object, result.m_hitFraction, normal);
            m_closestHitFraction = Sweep.Hit.Fraction;
            return result.m_hitFraction;
        }
    };

    // Through Bullet's own cast, for a shape the exact sweep does not know.
    void CastGenerally(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& pose, int child) {
        if (!_castShape) _castShape.emplace(_radius);
        const btMatrix3x3&       basis = _mover.getWorldTransform().getBasis();
        btCollisionObjectWrapper wrapper(nullptr, &shape, &object, pose, -1, child);
        GeneralCast              cast(*this);
        btCollisionWorld::objectQuerySingleInternal(&*_castShape, btTransform(basis, _from), btTransform(basis, _to),
                                                    &wrapper, cast, 0);
    }

    // One shape, given the sphere's start and motion in the frame of `pose` (the shape's world pose).
    void SweepShape(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& pose,
                    const btVector3& start, const btVector3& motion, int child) {
        btScalar  fraction;
        btVector3 normal;
        switch (SweepSphereLocal(shape, start, motion, _radius, fraction, normal)) {
        case ShapeSweep::Hit: Offer(object, fraction, pose.getBasis() * normal); break;
        case ShapeSweep::Miss: break;
        case ShapeSweep::Unknown: CastGenerally(object, shape, pose, child); break;
        }
    }

    struct ChildLeaves : btDbvt::ICollide {
        SphereSweepCallback&     Sweep;
        const btCollisionObject& Object;
        const btCompoundShape&   Compound;
        const btVector3 &        Start, &Motion;
        ChildLeaves(SphereSweepCallback& sweep, const btCollisionObject& object, const btCompoundShape& compound,
                    const btVector3& start, const btVector3& motion)
            : Sweep(sweep), Object(object), Compound(compound), Start(start), Motion(motion) {}
        void Process(const btDbvtNode* leaf) override { Sweep.SweepChild(Object, Compound, leaf->dataAsInt, Start, Motion); }
    };

    void SweepChild(const btCollisionObject& object, const btCompoundShape& compound, int index,
                    const btVector3& start, const btVector3& motion) {
        const btTransform& place = compound.getChildTransform(index);
        const btMatrix3x3& basis = place.getBasis();
        SweepShape(object, *compound.getChildShape(index), object.getWorldTransform() * place, place.invXform(start),
                   motion * basis, index);
    }

    void SweepObject(const btCollisionObject& object) {
        const btCollisionShape& shape = *object.getCollisionShape();
        const btTransform&      pose  = object.getWorldTransform();
        const btVector3         start = pose.invXform(_from);
        const btVector3         motion = _motion * pose.getBasis();
        if (!shape.isCompound()) {
            SweepShape(object, shape, pose, start, motion, -1);
            return;
        }
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        if (const btDbvt* tree = compound.getDynamicAabbTree()) {
            const btVector3 end = start + motion;
            btVector3       min = start, max = start;
            min.setMin(end);
            max.setMax(end);
            const btVector3   grow(_radius, _radius, _radius);
            const btDbvtVolume bounds = btDbvtVolume::FromMM(min - grow, max + grow);
            ChildLeaves        leaves(*this, object, compound, start, motion);
            tree->collideTV(tree->m_root, bounds, leaves);
        } else {
            // Every child's own test turns it down about as cheaply as a box would.
            for (int i = 0; i < compound.getNumChildShapes(); ++i) SweepChild(object, compound, i, start, motion);
        }
    }

    // Whether the sphere comes near enough to a carrier's box to touch it before the nearest hit yet. The
    // box holds every pose its parts may be placed in, so a carrier turned down here could not be hit, and
    // is spared placing them (the dispatcher's needsCollision asks it to): the broadphase walk gives most
    // carriers through its tree's fattened boxes. A hit is within Bullet's touch distance of a part's box,
    // well inside the centimetre.
    bool MayReachCarrier(const btCollisionObject& carrier) const {
        btVector3 min, max;
        carrier.getCollisionShape()->getAabb(carrier.getWorldTransform(), min, max);
        const btScalar  margin = _radius + btScalar(0.01);
        const btVector3 grow(margin, margin, margin);
        return SegmentMeetsBox(_from, _motion, Hit.Fraction, min - grow, max + grow);
    }

    // What Bullet's continuous sweep callback takes (btClosestNotMeConvexResultCallback::needsCollision).
    bool Takes(btBroadphaseProxy& proxy, const btCollisionObject& other) const {
        if (&other == &_mover) return false;
        if (!(proxy.m_collisionFilterGroup & _moverProxy.m_collisionFilterMask) ||
            !(_moverProxy.m_collisionFilterGroup & proxy.m_collisionFilterMask))
            return false;
        if (other.getUserIndex() == CarrierObject && !MayReachCarrier(other)) return false;
        btOverlappingPairCache* pairs = _world.getBroadphase()->getOverlappingPairCache();
        if (pairs->getOverlapFilterCallback() && !pairs->needsBroadphaseCollision(&proxy, &_moverProxy)) return false;
        btDispatcher* dispatcher = _world.getDispatcher();
        return dispatcher->needsCollision(&_mover, &other) && dispatcher->needsResponse(&_mover, &other);
    }

public:
    SphereSweepHit Hit;

    SphereSweepCallback(btCollisionWorld& world, btCollisionObject& mover, btScalar radius, const btVector3& from,
                        const btVector3& to, btScalar allowedPenetration)
        : _world(world), _mover(mover), _moverProxy(*mover.getBroadphaseHandle()), _radius(radius), _from(from), _to(to),
          _motion(to - from), _allowedPenetration(allowedPenetration) {
        // As btSingleSweepCallback sets the ray up.
        const btVector3 direction = _motion.fuzzyZero() ? btVector3(0, 0, 0) : _motion.normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = direction[i] == 0 ? btScalar(1e30) : 1 / direction[i];
            m_signs[i]               = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = direction.dot(_motion);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (Hit.Fraction == 0) return false; // nothing comes sooner
        auto& other = *static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (Takes(*other.getBroadphaseHandle(), other)) SweepObject(other);
        return true;
    }
};

} // namespace

SphereSweepHit SweepSphereThrough(btCollisionWorld& world, btCollisionObject& mover, btScalar radius,
                                  const btVector3& from, const btVector3& to, btScalar allowedPenetration) {
    SphereSweepCallback sweep(world, mover, radius, from, to, allowedPenetration);
    const btVector3     reach(radius, radius, radius);
    world.getBroadphase()->rayTest(from, to, sweep, -reach, reach);
    return sweep.Hit;
}

} // namespace engine
