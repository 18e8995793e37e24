#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "PhysicsTestKit.hpp"
#include "engine/physics/BulletWorld.hpp"

using namespace physics_test;

namespace {

// Every proxy's partner count in the index against a walk over all the cache's pairs.
void ExpectIndexMatchesPairs(const std::string& when) {
    btDiscreteDynamicsWorld& bullet = PhysicsWorld::Instance().dynamicsWorld();
    auto* cache = dynamic_cast<IndexedPairCache*>(bullet.getPairCache());
    ASSERT_NE(cache, nullptr);
    std::map<const btBroadphaseProxy*, std::size_t> counted;
    const btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        ++counted[pairs[i].m_pProxy0];
        ++counted[pairs[i].m_pProxy1];
    }
    const auto& objects = bullet.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btBroadphaseProxy* proxy = objects[i]->getBroadphaseHandle();
        const auto at = counted.find(proxy);
        EXPECT_EQ(cache->PartnerCount(proxy), at == counted.end() ? 0u : at->second) << when << ", object " << i;
    }
}

} // namespace

// Bodies fall into a heap, leave the world, come back, change shape and layer; after each step the index
// names exactly the pairs the cache holds, and the heap still rests on the floor.
TEST(IndexedPairCache, KnowsEachProxysPairsThroughAChurningScene) {
    World world;
    Ground(world);
    StaticBox(world, "Wall", Vector3(2, 1, 0), Vector3(0.5f, 2, 4));
    std::vector<Entity*> balls;
    for (int i = 0; i < 12; ++i)
        balls.push_back(&DynamicSphere(world, "Ball" + std::to_string(i),
                                       Vector3(0.3f * static_cast<float>(i % 4), 0.6f + 0.9f * static_cast<float>(i / 4), 0)));
    for (int step = 0; step < 120; ++step) {
        Entity& ball = *balls[static_cast<std::size_t>(step) % balls.size()];
        switch (step % 5) {
        case 0: ball.SetActive(false); break; // out of the world: its pairs go
        case 1: ball.SetActive(true); break;
        case 2: ball.GetComponent<SphereCollider>()->SetRadius(step % 2 == 0 ? 0.4f : 0.5f); break; // a shape rebuilt
        case 3: ball.SetLayer(ball.layer() == 0 ? 9 : 0); break;
        default: break;
        }
        if (step == 60) {
            world.Destroy(*balls.back());
            balls.pop_back();
        }
        world.Frame(Step);
        ExpectIndexMatchesPairs("step " + std::to_string(step));
        if (HasFailure()) return;
    }
    for (Entity* ball : balls) {
        if (!ball->activeSelf()) continue;
        EXPECT_GT(ball->transform().position().y, 0.0f) << ball->name();
    }
}
