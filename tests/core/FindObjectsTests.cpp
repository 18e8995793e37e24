#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// An interface a component takes on beside Component, as game targets do.
struct Named {
    virtual ~Named()                   = default;
    virtual std::string name() const   = 0;
};

class Tag : public Component, public Named {
    std::string _name;

public:
    explicit Tag(std::string name) : _name(std::move(name)) {}
    std::string name() const override { return _name; }
};

class Other : public Component {};

std::vector<std::string> NamesOf(const std::vector<Named*>& found) {
    std::vector<std::string> names;
    for (const Named* n : found) names.push_back(n->name());
    return names;
}

} // namespace

// The first search notes the type's components; later creations and destructions keep that list right,
// in creation order, and the filters for inactive and destroyed ones still hold.
TEST(FindObjects, ASearchSeesEveryChangeAfterTheFirstOneInCreationOrder) {
    World   world;
    Entity& a = world.CreateEntity("a");
    a.AddComponent<Tag>("first");
    world.CreateEntity("other").AddComponent<Other>();
    Entity& b = world.CreateEntity("b");
    b.AddComponent<Tag>("second");
    EXPECT_THAT(NamesOf(world.FindObjectsOfType<Named>()), ElementsAre("first", "second"));

    Entity& c = world.CreateEntity("c");
    c.AddComponent<Tag>("third");
    a.AddComponent<Tag>("fourth"); // a later component on an older entity comes later
    EXPECT_THAT(NamesOf(world.FindObjectsOfType<Named>()), ElementsAre("first", "second", "third", "fourth"));

    b.SetActive(false);
    EXPECT_THAT(NamesOf(world.FindObjectsOfType<Named>()), ElementsAre("first", "third", "fourth"));
    EXPECT_THAT(NamesOf(world.FindObjectsOfType<Named>(true)), ElementsAre("first", "second", "third", "fourth"));

    world.Destroy(c);
    EXPECT_THAT(NamesOf(world.FindObjectsOfType<Named>()), ElementsAre("first", "fourth")) << "queued for destruction";
    world.Frame(1.0f / 60.0f);
    EXPECT_THAT(NamesOf(world.FindObjectsOfType<Named>(true)), ElementsAre("first", "second", "fourth"));
    ASSERT_NE(world.FindObjectOfType<Named>(), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Named>()->name(), "first");
    EXPECT_EQ(world.FindObjectsOfType<Other>().size(), 1u);
}
