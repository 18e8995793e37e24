#include "engine/physics/ControllerScene.hpp"

#include <BulletCollision/NarrowPhaseCollision/btGjkConvexCast.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include "engine/physics/UprightSweep.hpp"

namespace engine {

namespace {

// The broadphase's candidates along a sweep, as far as the callback wants them.
struct SweepCandidates : btBroadphaseRayCallback {
    btCollisionWorld::ConvexResultCallback& Callback;
    std::vector<const btCollisionObject*>&  Found;

    SweepCandidates(const btVector3& from, const btVector3& to, btCollisionWorld::ConvexResultCallback& callback,
                    std::vector<const btCollisionObject*>& found)
        : Callback(callback), Found(found) {
        const btVector3 motion    = to - from;
        const btVector3 direction = motion.fuzzyZero() ? btVector3(0, 0, 0) : motion.normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = direction[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[i];
            m_signs[i]               = m_rayDirectionInverse[i] < 0.0 ? 1 : 0;
        }
        m_lambda_max = direction.dot(motion);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (Callback.m_closestHitFraction == btScalar(0)) return false;
        if (Callback.needsCollision(const_cast<btBroadphaseProxy*>(proxy)))
            Found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

struct NearbyCandidates : btBroadphaseAabbCallback {
    btCollisionWorld::ConvexResultCallback& Filter;
    std::vector<const btCollisionObject*>&  Found;

    NearbyCandidates(btCollisionWorld::ConvexResultCallback& filter, std::vector<const btCollisionObject*>& found)
        : Filter(filter), Found(found) {}

    bool process(const btBroadphaseProxy* proxy) override {
        if (Filter.needsCollision(const_cast<btBroadphaseProxy*>(proxy)))
            Found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

} // namespace

ControllerScene::ControllerScene()
    : _dispatcher(&_configuration), _world(&_dispatcher, &_broadphase, &_configuration) {
    // Nothing here is simulated: no pairs, and only the boxes of the copies that move are updated.
    _world.getPairCache()->setOverlapFilterCallback(&_noPairs);
    _world.setForceUpdateAllAabbs(false);
    // Nor does anything here want pairs found as a copy moves.
    _broadphase.m_deferedcollide = true;
}

ControllerScene::~ControllerScene() { Clear(); }

void ControllerScene::Add(const btCollisionObject& original) {
    if (Contains(original)) return;
    auto copy = std::make_unique<btCollisionObject>();
    copy->setCollisionShape(const_cast<btCollisionShape*>(original.getCollisionShape()));
    copy->setUserPointer(original.getUserPointer());
    copy->setUserIndex(original.getUserIndex());
    copy->setCollisionFlags(original.getCollisionFlags());
    copy->setWorldTransform(original.getWorldTransform());
    _world.addCollisionObject(copy.get());
    _copies.emplace(&original, std::move(copy));
    ++_version;
}

void ControllerScene::Remove(const btCollisionObject& original) {
    const auto found = _copies.find(&original);
    if (found == _copies.end()) return;
    _world.removeCollisionObject(found->second.get());
    _copies.erase(found);
    ++_version;
}

void ControllerScene::Clear() {
    for (auto& [original, copy] : _copies) _world.removeCollisionObject(copy.get());
    _copies.clear();
    ++_version;
}

void ControllerScene::ConvexSweep(const btConvexShape& shape, const btVector3& from, const btVector3& to,
                                  btCollisionWorld::ConvexResultCallback& callback) {
    btVector3 shapeMin, shapeMax;
    shape.getAabb(btTransform::getIdentity(), shapeMin, shapeMax);
    _candidates.clear();
    SweepCandidates candidates(from, to, callback, _candidates);
    _broadphase.rayTest(from, to, candidates, shapeMin, shapeMax);
    for (const btCollisionObject* object : _candidates)
        Cast(shape, from, to, *object, *object->getCollisionShape(), object->getWorldTransform(), callback);
}

void ControllerScene::Gather(const btVector3& min, const btVector3& max, btCollisionWorld::ConvexResultCallback& filter,
                             const btCapsuleShape& capsule, std::vector<NearbyShape>& nearby) {
    _found.clear();
    NearbyCandidates candidates(filter, _found);
    _broadphase.aabbTest(min, max, candidates);
    nearby.clear();
    for (const btCollisionObject* object : _found)
        AddNearby(*object, *object->getCollisionShape(), object->getWorldTransform(), capsule, nearby);
}

void ControllerScene::AddNearby(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& pose,
                                const btCapsuleShape& capsule, std::vector<NearbyShape>& nearby) {
    if (shape.isCompound()) {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            AddNearby(object, *compound.getChildShape(i), pose * compound.getChildTransform(i), capsule, nearby);
        return;
    }
    NearbyShape& near = nearby.emplace_back();
    near.Object       = &object;
    near.Shape        = &shape;
    near.Min          = object.getBroadphaseHandle()->m_aabbMin;
    near.Max          = object.getBroadphaseHandle()->m_aabbMax;
    near.Solid        = object.isStaticOrKinematicObject();
    near.Upright      = shape.isConvex() && FoldUpright(capsule, shape, pose, near.Target);
    near.Target.Pose  = pose;
    near.HalfHeight   = capsule.getHalfHeight();
    near.UpAxis       = capsule.getUpAxis();
}

void ControllerScene::SweepAmong(const std::vector<NearbyShape>& nearby, const btConvexShape& shape,
                                 const btVector3& from, const btVector3& to,
                                 btCollisionWorld::ConvexResultCallback& callback) {
    btVector3 half, low;
    shape.getAabb(btTransform::getIdentity(), low, half);
    btVector3 min = from, max = from;
    min.setMin(to);
    max.setMax(to);
    min += low;
    max += half;
    const auto* capsule = shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE ? static_cast<const btCapsuleShape*>(&shape) : nullptr;
    for (const NearbyShape& near : nearby) {
        if (callback.m_closestHitFraction == btScalar(0)) return;
        if (!TestAabbAgainstAabb2(min, max, near.Min, near.Max)) continue;
        const bool upright = near.Upright && capsule && capsule->getUpAxis() == near.UpAxis &&
                             capsule->getHalfHeight() == near.HalfHeight;
        if (!upright) {
            Cast(shape, from, to, *near.Object, *near.Shape, near.Target.Pose, callback);
            continue;
        }
        UprightSweepHit hit;
        if (!SweepUpright(near.Target, capsule->getRadius(), from, to, hit) || hit.Fraction >= callback.m_closestHitFraction) continue;
        btCollisionWorld::LocalConvexResult result(near.Object, nullptr, hit.Normal, hit.Point, hit.Fraction);
        callback.addSingleResult(result, true);
    }
}

void ControllerScene::Cast(const btConvexShape& shape, const btVector3& from, const btVector3& to,
                           const btCollisionObject& object, const btCollisionShape& candidate, const btTransform& pose,
                           btCollisionWorld::ConvexResultCallback& callback) {
    const btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), to);
    if (candidate.isCompound()) {
        const auto& compound = static_cast<const btCompoundShape&>(candidate);
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            Cast(shape, from, to, object, *compound.getChildShape(i), pose * compound.getChildTransform(i), callback);
        return;
    }
    if (!candidate.isConvex()) {
        btCollisionWorld::objectQuerySingle(&shape, start, end, const_cast<btCollisionObject*>(&object), &candidate, pose,
                                            callback, 0);
        return;
    }
    if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        bool            found = false;
        UprightSweepHit upright;
        if (SweepUprightCapsule(static_cast<const btCapsuleShape&>(shape), from, to, candidate, pose, found, upright)) {
            if (!found || upright.Fraction >= callback.m_closestHitFraction) return;
            btCollisionWorld::LocalConvexResult hit(&object, nullptr, upright.Normal, upright.Point, upright.Fraction);
            callback.addSingleResult(hit, true);
            return;
        }
    }
    btVoronoiSimplexSolver  simplex;
    btGjkConvexCast         cast(&shape, static_cast<const btConvexShape*>(&candidate), &simplex);
    btConvexCast::CastResult result;
    result.m_fraction = callback.m_closestHitFraction;
    if (!cast.calcTimeOfImpact(start, end, pose, pose, result)) return;
    if (result.m_normal.length2() <= btScalar(0.0001) || result.m_fraction >= callback.m_closestHitFraction) return;
    result.m_normal.normalize();
    btCollisionWorld::LocalConvexResult hit(&object, nullptr, result.m_normal, result.m_hitPoint, result.m_fraction);
    callback.addSingleResult(hit, true);
}

void ControllerScene::Copy(const btCollisionObject& original, btCollisionObject& copy) {
    if (copy.getCollisionFlags() != original.getCollisionFlags()) {
        copy.setCollisionFlags(original.getCollisionFlags());
        ++_version;
    }
    const btTransform& pose = original.getWorldTransform();
    const btTransform& had  = copy.getWorldTransform();
    if (pose.getOrigin() == had.getOrigin() && pose.getBasis() == had.getBasis()) return;
    copy.setWorldTransform(pose);
    _world.updateSingleAabb(&copy);
    ++_version;
}

void ControllerScene::Sync(const btCollisionObject& original) {
    const auto found = _copies.find(&original);
    if (found != _copies.end()) Copy(original, *found->second);
}

void ControllerScene::SyncAll() {
    for (auto& [original, copy] : _copies) Copy(*original, *copy);
}

} // namespace engine
