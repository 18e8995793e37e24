#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/World.hpp"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

struct Named {
    virtual ~Named()                  = default;
    virtual std::string label() const = 0;
};

// Journals its Update. The interface comes after Component in one kind and before it in the other, so
// the two kinds hold it at different places in the object.
template <class... Bases>
class Journalling : public Bases... {
    std::vector<std::string>* _journal;
    std::string               _name;

public:
    Journalling(std::vector<std::string>& journal, std::string name) : _journal(&journal), _name(std::move(name)) {}
    std::string label() const override { return _name; }

protected:
    void Update() override { _journal->push_back(_name); }
};
using Back  = Journalling<Component, Named>;
using Front = Journalling<Named, Component>;

// Destroys an entity from its Update, or when it is destroyed itself.
class Destroyer : public Component {
public:
    Entity* InUpdate    = nullptr;
    Entity* InOnDestroy = nullptr;

protected:
    void Update() override {
        if (InUpdate) entity().world().Destroy(*InUpdate);
        InUpdate = nullptr;
    }
    void OnDestroy() override {
        if (InOnDestroy) entity().world().Destroy(*InOnDestroy);
    }
};

// Takes Refs to itself and to its entity while it is deleted, after both were removed.
class LateAsker : public Component {
public:
    bool* SelfLive   = nullptr;
    bool* EntityLive = nullptr;

    ~LateAsker() override {
        *SelfLive   = static_cast<bool>(Ref<Component>(*this));
        *EntityLive = static_cast<bool>(Ref<Entity>(entity()));
    }
};

std::vector<std::string> Labels(const std::vector<Named*>& found) {
    std::vector<std::string> labels;
    for (const Named* n : found) labels.push_back(n->label());
    return labels;
}

} // namespace

// Two thirds of the world going in one frame (from outside, from a hook, a component alone) leaves the
// rest in creation order for the frame's phases, the type searches and the name search, and so do a
// few more going later and newcomers after them.
TEST(Removal, ManyDestroysInOneFrameKeepTheOrderOfWhatIsLeft) {
    std::vector<std::string> journal;
    World                    world;
    world.FindObjectsOfType<Named>(); // listed from the start: every creation and removal keeps the list
    auto&                killer = world.CreateEntity("killer").AddComponent<Destroyer>();
    std::vector<Entity*> entities;
    for (int i = 0; i < 40; ++i) {
        const std::string name = "e" + std::to_string(i);
        Entity&           e    = world.CreateEntity(name);
        if (i % 2 == 0) e.AddComponent<Back>(journal, name);
        else e.AddComponent<Front>(journal, name);
        world.CreateEntity(name + ".child", &e.transform()).AddComponent<Back>(journal, name + ".child");
        entities.push_back(&e);
    }
    world.Frames(1);

    std::vector<std::string> left;
    for (int i = 0; i < 40; ++i) {
        if (i % 3 != 1) world.Destroy(*entities[i]);
        else if (i != 4 && i != 37) left.insert(left.end(), {"e" + std::to_string(i), "e" + std::to_string(i) + ".child"});
    }
    left.insert(left.begin() + 2, "e4.child");
    killer.InUpdate = entities[37]; // before its own Update in the same pass
    world.Destroy(*entities[4]->GetComponent<Back>());
    journal.clear();
    world.Frames(1);
    EXPECT_THAT(journal, ElementsAreArray(left)) << "what was destroyed before its hook ran does not run it";
    journal.clear();
    world.Frames(1);
    EXPECT_THAT(journal, ElementsAreArray(left));
    EXPECT_THAT(Labels(world.FindObjectsOfType<Named>()), ElementsAreArray(left));
    EXPECT_EQ(world.EntityCount(), 1 + 2 * 12u);
    EXPECT_EQ(world.Find("e7"), entities[7]);
    EXPECT_EQ(world.Find("e4"), entities[4]);
    EXPECT_EQ(world.Find("e3"), nullptr);
    EXPECT_EQ(world.Find("e37"), nullptr);

    world.CreateEntity("late").AddComponent<Front>(journal, "late");
    world.Destroy(*entities[1]);
    world.Destroy(*entities[10]->GetComponent<Back>());
    world.Frames(1);
    left.erase(left.begin(), left.begin() + 2);
    left.erase(std::find(left.begin(), left.end(), "e10"));
    left.push_back("late");
    journal.clear();
    world.Frames(1);
    EXPECT_THAT(journal, ElementsAreArray(left));
    EXPECT_THAT(Labels(world.FindObjectsOfType<Named>()), ElementsAreArray(left));
    ASSERT_NE(world.FindObjectOfType<Named>(), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Named>()->label(), "e4.child");
    EXPECT_EQ(world.Find("e13"), entities[13]);
    EXPECT_EQ(world.EntityCount(), 2 * 12u);
    EXPECT_EQ(world.FindObjectsOfType<Component>().size(), 1 + left.size()) << "a type first asked for now";
}

// An entity destroyed by another's OnDestroy goes in the same frame, found in lists that already have
// the first one's gap after it.
TEST(Removal, ADestroyFromOnDestroyGoesInTheSameFrame) {
    std::vector<std::string> journal;
    World                    world;
    world.FindObjectsOfType<Named>();
    Entity& a = world.CreateEntity("a");
    a.AddComponent<Back>(journal, "a");
    world.CreateEntity("b").AddComponent<Front>(journal, "b");
    Entity& c = world.CreateEntity("c");
    c.AddComponent<Back>(journal, "c");
    c.AddComponent<Destroyer>().InOnDestroy = &a;
    world.CreateEntity("d").AddComponent<Front>(journal, "d");
    world.CreateEntity("e").AddComponent<Back>(journal, "e");
    world.Frames(1);

    world.Destroy(c);
    journal.clear();
    world.Frames(1);
    EXPECT_THAT(journal, ElementsAre("a", "b", "d", "e"));
    EXPECT_EQ(world.EntityCount(), 3u);
    EXPECT_THAT(Labels(world.FindObjectsOfType<Named>()), ElementsAre("b", "d", "e"));
    journal.clear();
    world.Frames(1);
    EXPECT_THAT(journal, ElementsAre("b", "d", "e"));
}

// A Ref first asked for once its object has been removed reads null like every older one.
TEST(Removal, ARefTakenWhileTheObjectIsDeletedReadsNull) {
    bool  selfLive = true, entityLive = true;
    World world;
    auto& asker      = world.CreateEntity("e").AddComponent<LateAsker>();
    asker.SelfLive   = &selfLive;
    asker.EntityLive = &entityLive;
    world.Destroy(asker.entity());
    world.Frames(1);
    EXPECT_FALSE(selfLive);
    EXPECT_FALSE(entityLive);
}
