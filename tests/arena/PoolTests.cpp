/*
 * Checks how a pool builds its elements from a template, hands out inactive ones and grows when
 * none is left. Whether an element is free is read from its entity's active flag, so an element
 * can return itself to the pool just by deactivating. The fixture gives each test its own world,
 * container and template.
 */
#include <gtest/gtest.h>

#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"
#include "game/arena/Pool/ObjectsPool.hpp"

namespace arena_test {
namespace {

// Free while its entity is inactive, like the game's bullets and markers.
class Pooled : public engine::Component, public Pool::IPoolElement {
public:
    bool IsActive() const override { return entity().activeSelf(); }
    void Activate() override { entity().SetActive(true); }
    void Deactivate() override { entity().SetActive(false); }
};

class PoolTest : public testing::Test {
protected:
    engine::World   _world;
    // Created from the world, so it must be declared after it.
    engine::Entity& _container = _world.CreateEntity("Container");
    engine::Prefab  _template{"Prefabs/Test/Pooled", "Pooled", {}, engine::Quaternion::identity, {1, 1, 1},
                             [](engine::Entity& e) { e.AddComponent<Pooled>(); }};

    Pool::ObjectsPool<Pooled> Make(int count) { return Pool::ObjectsPool<Pooled>(_template, count, &_container.transform()); }
};

TEST_F(PoolTest, ElementsAreMadeInactiveUnderTheContainer) {
    auto pool = Make(3);
    ASSERT_EQ(pool.PoolElements().size(), 3u);
    for (const auto& element : pool.PoolElements()) {
        EXPECT_FALSE(element->IsActive());
        EXPECT_EQ(element->transform().parent(), &_container.transform());
    }
}

TEST_F(PoolTest, GrowsByOneWhenEveryElementIsTaken) {
    auto pool = Make(3);
    // The first three requests use up the prepared elements and the fourth adds one, giving four.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(pool.GetFreeElement().IsActive());
    ASSERT_EQ(pool.PoolElements().size(), 4u);
    for (const auto& element : pool.PoolElements()) EXPECT_TRUE(element->IsActive());
}

TEST_F(PoolTest, HandsOutTheFirstFreeElementInCreationOrder) {
    auto pool = Make(3);
    for (int i = 0; i < 3; ++i) pool.GetFreeElement();
    Pooled* first = pool.PoolElements()[0].Get();
    // The last element is released before the first, yet the first is handed out: creation order
    // decides, not the order of release.
    pool.PoolElements()[2]->Deactivate();
    first->Deactivate(); // given back by its own logic
    EXPECT_EQ(&pool.GetFreeElement(), first);
    EXPECT_EQ(pool.PoolElements().size(), 3u);
}

TEST_F(PoolTest, AnEmptyPoolMakesItsFirstElementOnRequest) {
    auto pool = Make(0);
    EXPECT_TRUE(pool.PoolElements().empty());
    Pooled& element = pool.GetFreeElement();
    EXPECT_TRUE(element.IsActive());
    EXPECT_EQ(pool.PoolElements().size(), 1u);
}

TEST_F(PoolTest, ATemplateWithoutTheElementComponentIsRefused) {
    // Without the build step no entity carries Pooled, and making the pool fails at once instead
    // of at the first request.
    _template.Build = nullptr;
    EXPECT_THROW(Make(1), std::logic_error);
}

} // namespace
} // namespace arena_test
