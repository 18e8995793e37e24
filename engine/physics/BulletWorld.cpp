#include "engine/physics/BulletWorld.hpp"

#include <algorithm>

namespace engine {

namespace {

// A box, sphere or capsule lies around its own origin, and its angular motion disc (the half diagonal of
// its local box) is at most sqrt(3) times its farthest point from the origin, which is no farther than
// the diagonal of any box that holds the shape.
bool CentredPrimitive(const btCollisionObject& object) {
    const int type = object.getCollisionShape()->getShapeType();
    return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

btScalar DiscBound(const btBroadphaseProxy& proxy) {
    return btScalar(1.7320508) * (proxy.m_aabbMax - proxy.m_aabbMin).length();
}

} // namespace

bool ProxiesApart(const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
    const btVector3 ahead  = b.m_aabbMin - a.m_aabbMax;
    const btVector3 behind = a.m_aabbMin - b.m_aabbMax;
    const btScalar  gap    = std::max({ahead.x(), ahead.y(), ahead.z(), behind.x(), behind.y(), behind.z()});
    if (!(gap > 0)) return false;
    // Both boxes were grown by the breaking threshold, so the shapes are at least this far apart. A
    // manifold keeps a point while its distance and its sideways drift are both within the manifold's
    // threshold, so no point survives (or is made) when the shapes are sqrt(2) thresholds apart.
    const btScalar apart = (gap + 2 * gContactBreakingThreshold) * btScalar(0.70710678);
    // That threshold is the smaller of the shapes' own (the breaking threshold times the shape's angular
    // motion disc) or, without relative thresholds, the breaking threshold itself, below `apart` already.
    const auto& objectA = *static_cast<const btCollisionObject*>(a.m_clientObject);
    const auto& objectB = *static_cast<const btCollisionObject*>(b.m_clientObject);
    if (CentredPrimitive(objectA) && DiscBound(a) * gContactBreakingThreshold < apart) return true;
    if (CentredPrimitive(objectB) && DiscBound(b) * gContactBreakingThreshold < apart) return true;
    const btScalar threshold =
        std::min(objectA.getCollisionShape()->getContactBreakingThreshold(gContactBreakingThreshold),
                 objectB.getCollisionShape()->getContactBreakingThreshold(gContactBreakingThreshold));
    return threshold < apart;
}

} // namespace engine
