#pragma once
// For engine/physics sources only (Bullet's headers come with it).
#include <unordered_map>
#include <vector>

#include <btBulletCollisionCommon.h>

namespace engine {

// Bullet's hashed pair cache, which also keeps each proxy's partners. Dropping one proxy's pairs (a body
// leaving the world, a shape rebuilt under its pairs) then visits that proxy's few pairs; Bullet's own
// cache walks every pair in the world for it, and the dead and the living leave and change by the dozen.
class IndexedPairCache : public btHashedOverlappingPairCache {
    std::unordered_map<const btBroadphaseProxy*, std::vector<btBroadphaseProxy*>> _partners;
    std::vector<btBroadphaseProxy*>                                               _scratch;

    void Link(btBroadphaseProxy* a, btBroadphaseProxy* b);
    void Unlink(const btBroadphaseProxy* a, const btBroadphaseProxy* b);
    // A copy of the proxy's partners (in a buffer kept for it): removing pairs changes the list itself.
    const std::vector<btBroadphaseProxy*>& PartnersOf(const btBroadphaseProxy* proxy);

public:
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override;
    void*             removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* dispatcher) override;
    void              removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void              cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

    // The proxies this one is paired with (for checks).
    std::size_t PartnerCount(const btBroadphaseProxy* proxy) const;
};

} // namespace engine
