/*
 * Fixes the order in which a world calls the hooks of its components. Awake and OnEnable run as
 * soon as an enabled component is on an active entity, or later when that entity is activated;
 * Start waits for a frame in which the component is enabled and active, and comes before its first
 * Update. Destruction is queued and carried out when a frame is run, with OnDisable ahead of
 * OnDestroy. Probes write their hooks into a journal, and tests clear it to look at one stretch at
 * a time.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/World.hpp"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Writes "name.Hook" for every life-cycle call into a shared journal.
class Probe : public Component {
    // Borrowed: the hooks write here up to OnDestroy, so the vector must still exist when the
    // component is torn down.
    std::vector<std::string>* _journal;
    std::string               _name;

public:
    Probe(std::vector<std::string>& journal, std::string name) : _journal(&journal), _name(std::move(name)) {}

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { _journal->push_back(_name + "." + hook); }
};

// Adds a Probe to a fresh entity during its first Update.
class Spawner : public Component {
    std::vector<std::string>* _journal;
    // Limits the spawning to one entity; without it a new probe would appear in each frame.
    bool                      _done = false;

public:
    explicit Spawner(std::vector<std::string>& journal) : _journal(&journal) {}

protected:
    void Update() override {
        if (_done) return;
        _done = true;
        entity().world().CreateEntity("late").AddComponent<Probe>(*_journal, "late");
        // Written after the probe is added, so its place in the journal shows that Awake and
        // OnEnable ran inside AddComponent.
        _journal->push_back("spawned");
    }
};

} // namespace

TEST(LifeCycle, AwakeAndOnEnableRunAtCreationThenStartBeforeTheFirstUpdate) {
    std::vector<std::string> journal; // outlives the world, whose teardown still reports
    World                    world;
    world.CreateEntity("a").AddComponent<Probe>(journal, "a");
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable"));

    journal.clear();
    world.Frames(1);
    EXPECT_THAT(journal, ElementsAre("a.Start", "a.Update", "a.LateUpdate"));

    journal.clear();
    world.Frames(1);
    EXPECT_THAT(journal, ElementsAre("a.Update", "a.LateUpdate"));
}

TEST(LifeCycle, ComponentOnAnInactiveEntityWakesWhenTheEntityIsActivated) {
    std::vector<std::string> journal; // outlives the world, whose teardown still reports
    World                    world;
    Entity&                  e = world.CreateEntity("a");
    e.SetActive(false);
    e.AddComponent<Probe>(journal, "a");
    world.Frames(2);
    EXPECT_THAT(journal, IsEmpty());

    e.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable"));
    world.Frames(1);
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"));
}

TEST(LifeCycle, DisabledComponentIsAwokenButNeitherEnabledNorUpdated) {
    std::vector<std::string> journal; // outlives the world, whose teardown still reports
    World                    world;
    Entity&                  e = world.CreateEntity("a");
    // Switched off before the probe is added, since on an active entity AddComponent would call
    // OnEnable before SetEnabled(false) could prevent it.
    e.SetActive(false);
    Probe& p = e.AddComponent<Probe>(journal, "a");
    p.SetEnabled(false);
    e.SetActive(true);
    world.Frames(2);
    EXPECT_THAT(journal, ElementsAre("a.Awake"));

    p.SetEnabled(true);
    world.Frames(1);
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"));
}

TEST(LifeCycle, AwakeAndStartRunOnceAcrossDisableAndEnable) {
    std::vector<std::string> journal; // outlives the world, whose teardown still reports
    World                    world;
    Entity&                  e = world.CreateEntity("a");
    Probe&                   p = e.AddComponent<Probe>(journal, "a");
    world.Frames(1);
    // Goes through both ways of switching off, the component's flag and the entity's, after Start
    // has run. The frame that follows must bring Update and LateUpdate with no second Start.
    p.SetEnabled(false);
    e.SetActive(false);
    e.SetActive(true);
    p.SetEnabled(true);
    journal.clear();
    world.Frames(1);
    EXPECT_THAT(journal, ElementsAre("a.Update", "a.LateUpdate"));
}

TEST(LifeCycle, EnabledThenDisabledBeforeTheFirstFrameStartsOnlyOnceEnabledAgain) {
    std::vector<std::string> journal; // outlives the world, whose teardown still reports
    World                    world;
    Probe&                   p = world.CreateEntity("a").AddComponent<Probe>(journal, "a");
    // OnEnable has already run in AddComponent, but Start has not. It stays pending through the
    // disabled frame and then runs once, in the first of the two frames below.
    p.SetEnabled(false);
    world.Frames(1);
    journal.clear();
    p.SetEnabled(true);
    world.Frames(2);
    EXPECT_THAT(journal, ElementsAre("a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"));
}

// Components switched off before their Start wait over frames in which nothing changes for them, and each
// starts on the frame its entity comes alive, whoever comes alive first.
TEST(LifeCycle, WaitingComponentsStartOnTheFrameTheyComeAliveInAnyOrder) {
    std::vector<std::string> journal; // outlives the world, whose teardown still reports
    World                    world;
    Entity&                  a = world.CreateEntity("a");
    Entity&                  b = world.CreateEntity("b");
    a.AddComponent<Probe>(journal, "a");
    b.AddComponent<Probe>(journal, "b");
    // Both probes have been awoken and enabled by now, so later activation brings OnEnable and the
    // overdue Start, not another Awake.
    a.SetActive(false);
    b.SetActive(false);
    world.Frames(3);
    journal.clear();
    b.SetActive(true);
    world.Frames(1);
    EXPECT_THAT(journal, ElementsAre("b.OnEnable", "b.Start", "b.Update", "b.LateUpdate"));
    journal.clear();
    world.Frames(2);
    a.SetActive(true);
    world.Frames(1);
    // Two frames with b alone come first. Then a starts, and the hooks go phase by phase: both
    // Updates, then both LateUpdates, with a ahead of b in creation order although b started
    // earlier.
    EXPECT_THAT(journal, ElementsAre("b.Update", "b.LateUpdate", "b.Update", "b.LateUpdate", "a.OnEnable", "a.Start",
                                     "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));
}

TEST(LifeCycle, ComponentAddedDuringUpdateStartsOnTheNextFrameBeforeItsFirstUpdate) {
    std::vector<std::string> journal; // outlives the world, whose teardown still reports
    World                    world;
    world.CreateEntity("spawner").AddComponent<Spawner>(journal);
    world.Frames(1);
    // The new probe gets no Start, Update or LateUpdate in the frame that created it, though the
    // frame was still in its Update phase.
    EXPECT_THAT(journal, ElementsAre("late.Awake", "late.OnEnable", "spawned"));

    journal.clear();
    world.Frames(1);
    EXPECT_THAT(journal, ElementsAre("late.Start", "late.Update", "late.LateUpdate"));
}

TEST(LifeCycle, DestroyedEntityStaysReadableUntilTheEndOfTheFrame) {
    std::vector<std::string> journal; // outlives the world, whose teardown still reports
    World                    world;
    Entity&                  parent = world.CreateEntity("parent");
    Entity&                  child  = world.CreateEntity("child", &parent.transform());
    Probe&                   probe  = child.AddComponent<Probe>(journal, "child");
    Ref<Entity>              parentRef(parent);
    Ref<Entity>              childRef(child);
    Ref<Probe>               probeRef(probe);
    // A reference to the base type made from the derived one; it has to go empty along with it.
    Ref<Component>           baseRef = probeRef;
    world.Frames(1);

    // Queues the parent, and the child with it, as isDestroyQueued shows below. The references
    // stay valid until a frame is run.
    world.Destroy(parent);
    EXPECT_TRUE(parentRef);
    EXPECT_TRUE(childRef);
    EXPECT_TRUE(probeRef);
    EXPECT_EQ(childRef->name(), "child");
    EXPECT_TRUE(childRef->isDestroyQueued());

    journal.clear();
    world.Frames(1);
    // No Update or LateUpdate appears, so a component queued before the frame no longer takes part
    // in it.
    EXPECT_THAT(journal, ElementsAre("child.OnDisable", "child.OnDestroy"));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_FALSE(baseRef);
    EXPECT_EQ(world.EntityCount(), 0u);
}

TEST(LifeCycle, DestroyingAComponentLeavesItsEntity) {
    std::vector<std::string> journal; // outlives the world, whose teardown still reports
    World                    world;
    Entity&                  e = world.CreateEntity("a");
    Ref<Probe>               probe(e.AddComponent<Probe>(journal, "a"));
    world.Frames(1);

    world.Destroy(*probe);
    journal.clear();
    world.Frames(1);
    EXPECT_THAT(journal, ElementsAre("a.OnDisable", "a.OnDestroy"));
    EXPECT_FALSE(probe);
    EXPECT_EQ(e.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(world.EntityCount(), 1u);
}

TEST(LifeCycle, ComponentThatNeverWokeHearsNoOnDestroy) {
    std::vector<std::string> journal; // outlives the world, whose teardown still reports
    World                    world;
    Entity&                  e = world.CreateEntity("a");
    e.SetActive(false);
    e.AddComponent<Probe>(journal, "a");
    // OnDestroy is the counterpart of Awake: as the probe never woke, its removal has to pass
    // silently.
    world.Destroy(e);
    world.Frames(1);
    EXPECT_THAT(journal, IsEmpty());
}

TEST(LifeCycle, DeactivatingAParentDisablesTheEnabledComponentsBelowIt) {
    std::vector<std::string> journal; // outlives the world, whose teardown still reports
    World                    world;
    Entity&                  root     = world.CreateEntity("root");
    Entity&                  child    = world.CreateEntity("child", &root.transform());
    Entity&                  grand    = world.CreateEntity("grand", &child.transform());
    Entity&                  sleeping = world.CreateEntity("sleeping", &root.transform());
    child.AddComponent<Probe>(journal, "child");
    grand.AddComponent<Probe>(journal, "grand");
    // Wakes and is enabled on being added, then disabled by its own flag, so switching root off or
    // on must not call its hooks.
    grand.AddComponent<Probe>(journal, "off").SetEnabled(false);
    sleeping.SetActive(false);
    // Added to an entity that is already inactive, so it never wakes in this test and writes
    // nothing.
    sleeping.AddComponent<Probe>(journal, "sleeping");
    world.Frames(1);

    journal.clear();
    root.SetActive(false);
    EXPECT_THAT(journal, ElementsAre("child.OnDisable", "grand.OnDisable"));
    // The entity's own flag stays true because only the state combined with its ancestors has
    // changed.
    EXPECT_TRUE(grand.activeSelf());
    EXPECT_FALSE(grand.activeInHierarchy());

    journal.clear();
    world.Frames(1);
    EXPECT_THAT(journal, IsEmpty()) << "nothing below an inactive parent updates";

    root.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("child.OnEnable", "grand.OnEnable"));
    EXPECT_FALSE(sleeping.activeInHierarchy()) << "a child deactivated itself stays inactive";
}

TEST(LifeCycle, ReparentingUnderAnInactiveParentDisables) {
    std::vector<std::string> journal; // outlives the world, whose teardown still reports
    World                    world;
    Entity&                  hidden = world.CreateEntity("hidden");
    hidden.SetActive(false);
    Entity& e = world.CreateEntity("a");
    e.AddComponent<Probe>(journal, "a");
    journal.clear();

    // Moving takes effect at once, without a frame: active state is worked out again from the new
    // ancestors.
    e.transform().SetParent(&hidden.transform());
    EXPECT_THAT(journal, ElementsAre("a.OnDisable"));
    // With no parent the entity depends on its own flag alone, which was never cleared.
    e.transform().SetParent(nullptr);
    EXPECT_THAT(journal, ElementsAre("a.OnDisable", "a.OnEnable"));
}

TEST(LifeCycle, WorldTeardownDisablesAndDestroysEverything) {
    std::vector<std::string> journal;
    {
        // The inner scope ends the world while the journal is still there to be read; clearing it
        // last leaves only the teardown's entries.
        World world;
        world.CreateEntity("a").AddComponent<Probe>(journal, "a");
        world.Frames(1);
        journal.clear();
    }
    EXPECT_THAT(journal, ElementsAre("a.OnDisable", "a.OnDestroy"));
}
