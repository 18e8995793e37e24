/*
 * Mirrors Bullet's pair set in one partner list per proxy, entering each pair under both of its
 * proxies. Adding and removing let the base class act first, then change the lists only if the
 * pair count moved. Work on one proxy loops over a copy of its list, held in a member buffer that
 * the next PartnersOf call overwrites, so such loops must not nest.
 */
#include "engine/physics/IndexedPairCache.hpp"

#include <algorithm>

namespace engine {

void IndexedPairCache::Link(btBroadphaseProxy* a, btBroadphaseProxy* b) {
    _partners[a].push_back(b);
    _partners[b].push_back(a);
}

void IndexedPairCache::Unlink(const btBroadphaseProxy* a, const btBroadphaseProxy* b) {
    const auto drop = [this](const btBroadphaseProxy* from, const btBroadphaseProxy* partner) {
        const auto at = _partners.find(from);
        if (at == _partners.end()) return;
        std::vector<btBroadphaseProxy*>& list = at->second;
        // The last entry fills the gap, so a list keeps no order: dropping p from {p, q, r} leaves
        // {r, q}.
        if (const auto it = std::find(list.begin(), list.end(), partner); it != list.end()) {
            *it = list.back();
            list.pop_back();
        }
    };
    drop(a, b);
    drop(b, a);
}

const std::vector<btBroadphaseProxy*>& IndexedPairCache::PartnersOf(const btBroadphaseProxy* proxy) {
    _scratch.clear();
    if (const auto at = _partners.find(proxy); at != _partners.end()) _scratch = at->second;
    return _scratch;
}

btBroadphasePair* IndexedPairCache::addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) {
    const int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(a, b);
    // Bullet returns the existing pair for a duplicate, so only the count tells a new one; linking
    // twice would leave an entry behind after Unlink.
    if (getNumOverlappingPairs() > before) Link(a, b);
    return pair;
}

void* IndexedPairCache::removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* dispatcher) {
    const int before = getNumOverlappingPairs();
    void* info = btHashedOverlappingPairCache::removeOverlappingPair(a, b, dispatcher);
    // The returned info can be null even for a removed pair, so the count decides here too.
    if (getNumOverlappingPairs() < before) Unlink(a, b);
    return info;
}

// Bullet calls this as the proxy goes: its (emptied) list goes with it, so a proxy made later at the same
// address starts clean and the index holds only live proxies.
void IndexedPairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    for (btBroadphaseProxy* partner : PartnersOf(proxy)) removeOverlappingPair(proxy, partner, dispatcher);
    _partners.erase(proxy);
}

void IndexedPairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    // Frees only the pairs' algorithms; pairs and lists stay.
    for (btBroadphaseProxy* partner : PartnersOf(proxy))
        if (btBroadphasePair* pair = findPair(proxy, partner)) cleanOverlappingPair(*pair, dispatcher);
}

std::size_t IndexedPairCache::PartnerCount(const btBroadphaseProxy* proxy) const {
    const auto at = _partners.find(proxy);
    return at == _partners.end() ? 0 : at->second.size();
}

} // namespace engine
