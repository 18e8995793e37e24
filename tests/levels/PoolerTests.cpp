/*
 * Checks the pooler that hands out ready-made copies of a prefab by tag. A pooler is built in an
 * engine world from a list of tag, prefab and size, then asked for copies through SpawnFromPool;
 * the tests compare the returned pointers to see which copy's turn it was. Messages are looked up
 * in the engine's captured log, which the fixture clears before a test body runs.
 */
#include <gtest/gtest.h>

#include "engine/core/Entity.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "game/levels/Utility/IPooledObject.hpp"
#include "game/levels/Utility/Pooler.hpp"

namespace levels_test {
namespace {

using engine::Quaternion;
using engine::Vector3;

// Counts its callbacks, so a test can tell a copy being made, which happens once, from a copy
// being handed out, which happens again on reuse.
class PooledBullet : public engine::Component, public LevelGame::IPooledObject {
public:
    int Created = 0;
    int Spawned = 0;
    void OnObjectCreate() override { ++Created; }
    void OnObjectSpawn() override { ++Spawned; }
};

class PoolerTest : public testing::Test {
protected:
    engine::World _world;
    // The height of 5 is not a position the tests spawn at, so a copy found there has kept the
    // prefab's own placement.
    engine::Prefab _bullet{"Prefabs/Test/Bullet", "Bullet", Vector3(0, 5, 0), Quaternion::identity, {1, 1, 1},
                           [](engine::Entity& e) { e.AddComponent<PooledBullet>(); }};

    PoolerTest() { engine::Log::ClearCaptured(); }

    // Pools must be filled before EndBuild: the tests look for the holder and its copies as soon
    // as this returns, without stepping a frame.
    LevelGame::Pooler& MakePooler(std::vector<LevelGame::Pool> pools) {
        _world.BeginBuild();
        auto& pooler = _world.CreateEntity("Pooler").AddComponent<LevelGame::Pooler>();
        pooler.Pools = std::move(pools);
        _world.EndBuild();
        return pooler;
    }
};

TEST_F(PoolerTest, CopiesAreMadeInactiveUnderAHolderNamedAfterTheTag) {
    LevelGame::Pooler& pooler = MakePooler({{"Bullet", _bullet, 3}});
    engine::Transform* holder = pooler.transform().Find("Bullets");
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->children().size(), 3u);
    for (engine::Transform* copy : holder->children()) {
        EXPECT_FALSE(copy->entity().activeSelf());
        EXPECT_EQ(copy->entity().GetComponent<PooledBullet>()->Created, 1);
        EXPECT_EQ(copy->position(), Vector3(0, 5, 0));
    }
    EXPECT_EQ(LevelGame::Pooler::Instance.Get(), &pooler);
}

TEST_F(PoolerTest, TheFourthHandOutOfThreeTakesBackTheOldestAndRepositionsIt) {
    LevelGame::Pooler& pooler = MakePooler({{"Bullet", _bullet, 3}});
    std::vector<engine::Entity*> out;
    // The x of a hand-out is its index, so the reused copy must end at 3, where the fourth request
    // put it, and not at 0.
    for (int i = 0; i < 4; ++i) out.push_back(pooler.SpawnFromPool("Bullet", Vector3(float(i), 0, 0), Quaternion::identity));
    ASSERT_NE(out[0], nullptr);
    EXPECT_NE(out[0], out[1]);
    EXPECT_NE(out[1], out[2]);
    EXPECT_EQ(out[3], out[0]);
    EXPECT_TRUE(out[3]->activeSelf());
    EXPECT_EQ(out[3]->transform().position(), Vector3(3, 0, 0));
    EXPECT_EQ(out[0]->GetComponent<PooledBullet>()->Spawned, 2);
}

// Callers skip the use when no copy comes back; neither case may crash.
TEST_F(PoolerTest, AnUnknownTagOrAnEmptyPoolGivesNoneWithAWarning) {
    LevelGame::Pooler& pooler = MakePooler({{"Bullet", _bullet, 3}, {"Grenade", _bullet, 0}});
    const struct {
        const char* Tag;
        const char* Warning;
    } cases[] = {{"Rocket", "Pool with tag Rocket doesn`t excist"}, {"Grenade", "Pool with tag Grenade is empty"}};
    for (const auto& c : cases) {
        EXPECT_EQ(pooler.SpawnFromPool(c.Tag, Vector3::zero, Quaternion::identity), nullptr) << c.Tag;
        EXPECT_TRUE(engine::Log::Contains(c.Warning)) << c.Warning;
    }
}

TEST_F(PoolerTest, ACopyDestroyedElsewhereIsDroppedFromItsPool) {
    LevelGame::Pooler& pooler = MakePooler({{"Bullet", _bullet, 2}});
    engine::Entity* first = pooler.SpawnFromPool("Bullet", Vector3::zero, Quaternion::identity);
    engine::Entity* second = pooler.SpawnFromPool("Bullet", Vector3::zero, Quaternion::identity);
    _world.Destroy(*first);
    _world.Frames(1);
    // With the first copy gone, a pool of two has one left, so two requests in a row both return
    // it.
    EXPECT_EQ(pooler.SpawnFromPool("Bullet", Vector3::zero, Quaternion::identity), second);
    EXPECT_EQ(pooler.SpawnFromPool("Bullet", Vector3::zero, Quaternion::identity), second);
}

TEST_F(PoolerTest, ASecondPoolerWarnsAndRemovesItself) {
    MakePooler({});
    LevelGame::Pooler& second = MakePooler({{"Bullet", _bullet, 3}});
    EXPECT_TRUE(engine::Log::Contains("Poller already Instance"));
    EXPECT_NE(LevelGame::Pooler::Instance.Get(), &second);
    // The rejected pooler was given a pool of three, yet no holder exists under it, so it stopped
    // before making copies.
    EXPECT_EQ(second.transform().Find("Bullets"), nullptr);
}

} // namespace
} // namespace levels_test
