#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// No frame hooks at all: the world soon stops visiting it.
class Quiet : public Component {};

class Ticker : public Component {
    std::vector<std::string>* _journal;
    std::string               _name;

public:
    Ticker(std::vector<std::string>& journal, std::string name) : _journal(&journal), _name(std::move(name)) {}

protected:
    void Update() override { _journal->push_back(_name); }
};

// Makes a quiet component and then a ticking one in its first Update.
class Maker : public Component {
    std::vector<std::string>* _journal;
    bool                      _done = false;

public:
    explicit Maker(std::vector<std::string>& journal) : _journal(&journal) {}

protected:
    void Update() override {
        _journal->push_back("maker");
        if (_done) return;
        _done = true;
        entity().AddComponent<Quiet>();
        entity().world().CreateEntity("late").AddComponent<Ticker>(*_journal, "late");
    }
};

// Switches another component on in its Update, once asked to.
class Switcher : public Ticker {
public:
    Component* Target = nullptr;

    using Ticker::Ticker;

protected:
    void Update() override {
        Ticker::Update();
        if (Target) Target->SetEnabled(true);
        Target = nullptr;
    }
};

// Throws from its Update once, when asked to.
class Thrower : public Ticker {
public:
    bool Throw = false;

    using Ticker::Ticker;

protected:
    void Update() override {
        Ticker::Update();
        if (!Throw) return;
        Throw = false;
        throw std::runtime_error("hook failed");
    }
};

class Marker : public Component {};

// A new entity of that name with one journalling component of the same name.
template <class T>
T& Journalled(World& world, std::vector<std::string>& journal, const std::string& name) {
    return world.CreateEntity(name).AddComponent<T>(journal, name);
}
class SpecialMarker : public Marker {};

} // namespace

// Components without an Update drop out of the phase, while those with one keep their creation order,
// including one made during the phase and one destroyed between frames.
TEST(PhaseList, HooksRunInCreationOrderWhileQuietComponentsDropOut) {
    std::vector<std::string> journal;
    World                    world;
    world.CreateEntity("q1").AddComponent<Quiet>();
    auto& a = world.CreateEntity("a").AddComponent<Ticker>(journal, "a");
    world.CreateEntity("q2").AddComponent<Quiet>();
    world.CreateEntity("m").AddComponent<Maker>(journal);
    world.CreateEntity("b").AddComponent<Ticker>(journal, "b");

    world.Frames(1);
    EXPECT_THAT(journal, ElementsAre("a", "maker", "b"));
    journal.clear();
    world.Frames(1);
    EXPECT_THAT(journal, ElementsAre("a", "maker", "b", "late"));
    journal.clear();
    world.Destroy(a.entity());
    world.Frames(2);
    EXPECT_THAT(journal, ElementsAre("maker", "b", "late", "maker", "b", "late"));
}

// Components out of play (switched off, or on an inactive entity) leave the phase lists and come back in
// their creation order. One switched on during the phase by a component before it runs its hook in that
// same phase; one switched on by a component after it starts with the next frame.
TEST(PhaseList, ComponentsOutOfPlayComeBackInCreationOrder) {
    std::vector<std::string> journal;
    World                    world;
    auto&   early  = Journalled<Ticker>(world, journal, "early");
    auto&   first  = Journalled<Switcher>(world, journal, "first");
    auto&   middle = Journalled<Ticker>(world, journal, "middle");
    Entity& held   = Journalled<Ticker>(world, journal, "held").entity();
    auto&   last   = Journalled<Switcher>(world, journal, "last");

    world.Frames(1);
    EXPECT_THAT(journal, ElementsAre("early", "first", "middle", "held", "last"));

    early.SetEnabled(false);
    middle.SetEnabled(false);
    held.SetActive(false);
    journal.clear();
    world.Frames(2); // both frames visit only what is in play
    EXPECT_THAT(journal, ElementsAre("first", "last", "first", "last"));

    held.SetActive(true);
    first.Target = &middle; // ahead of the pass when switched on: runs this frame
    last.Target  = &early;  // behind it: from the next frame on
    journal.clear();
    world.Frames(1);
    EXPECT_THAT(journal, ElementsAre("first", "middle", "held", "last"));
    journal.clear();
    world.Frames(1);
    EXPECT_THAT(journal, ElementsAre("early", "first", "middle", "held", "last"));

    // Destroyed while out of play, and switched on again between frames.
    middle.SetEnabled(false);
    held.SetActive(false);
    world.Frames(1);
    world.Destroy(held);
    middle.SetEnabled(true);
    journal.clear();
    world.Frames(1);
    EXPECT_THAT(journal, ElementsAre("early", "first", "middle", "last"));
}

// A hook that throws out of the frame leaves every list whole: each hook still runs once a frame, in
// creation order, including one parked before and one switched back on during the failed pass.
TEST(PhaseList, AHookThatThrowsLeavesTheListsWhole) {
    std::vector<std::string> journal;
    World                    world;
    auto& first   = Journalled<Switcher>(world, journal, "first");
    auto& middle  = Journalled<Ticker>(world, journal, "middle");
    auto& thrower = Journalled<Thrower>(world, journal, "thrower");
    Journalled<Ticker>(world, journal, "last");
    world.Frames(1);
    middle.SetEnabled(false);
    world.Frames(1);

    first.Target  = &middle;
    thrower.Throw = true;
    EXPECT_THROW(world.Frames(1), std::runtime_error);
    journal.clear();
    world.Frames(2);
    EXPECT_THAT(journal, ElementsAre("first", "middle", "thrower", "last", "first", "middle", "thrower", "last"));
}

// GetComponent's remembered answers follow the entity: a component added after a miss is found, one
// destroyed is no longer, and a base-class query finds the derived component.
TEST(PhaseList, GetComponentFollowsAddedAndDestroyedComponents) {
    World   world;
    Entity& e = world.CreateEntity("e");
    EXPECT_EQ(e.GetComponent<Marker>(), nullptr);
    auto& special = e.AddComponent<SpecialMarker>();
    EXPECT_EQ(e.GetComponent<Marker>(), &special);
    EXPECT_EQ(e.GetComponent<SpecialMarker>(), &special);
    world.Destroy(special);
    world.Frames(1);
    EXPECT_EQ(e.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(e.GetComponent<SpecialMarker>(), nullptr);
    auto& plain = e.AddComponent<Marker>();
    EXPECT_EQ(e.GetComponent<Marker>(), &plain);
    EXPECT_EQ(e.GetComponent<SpecialMarker>(), nullptr);
}
