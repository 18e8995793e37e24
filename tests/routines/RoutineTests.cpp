/*
 * Checks when routines resume and what ends them. RoutineFixture makes a World with one entity and
 * its Host; the coroutines ahead of the tests take a Host, wait for something and record what
 * happened, through its Notes as text@frame or by counting Steps. StartRoutine runs a body at once
 * up to its first co_await, and world.Frames or world.Seconds carries it on, so a test can read
 * off the exact frame and the place within it. The fixture runs one frame of its own, so a start
 * is stamped 1 and the next frame 2.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/routines/Routine.hpp"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using Journal = std::vector<std::string>;

// Notes its frame phases so that a routine's resumption can be placed among them.
class Host : public Component {
public:
    // Has to be set before anything calls Note. A Host that only counts Steps can leave it null.
    Journal* Notes       = nullptr;
    bool     NotePhases  = false;
    bool     NoteFixed   = false;
    bool     Flag        = false;
    int      Steps       = 0;
    // Read by StopsItself one frame after the start, when the test has stored the handle.
    RoutineHandle Own;

    void Note(const std::string& text) { Notes->push_back(text + "@" + std::to_string(Time::frameCount())); }

protected:
    void FixedUpdate() override {
        if (NoteFixed) Note("FixedUpdate");
    }
    void Update() override {
        if (NotePhases) Note("Update");
    }
    void LateUpdate() override {
        if (NotePhases) Note("LateUpdate");
    }
};

Routine AwaitNextFrame(Host* h) {
    h->Note("begin");
    co_await NextFrame{};
    h->Note("next frame");
}

Routine AwaitEndOfFrame(Host* h) {
    co_await WaitForEndOfFrame{};
    h->Note("end of frame");
}

Routine AwaitFixedUpdate(Host* h) {
    co_await WaitForFixedUpdate{};
    h->Note("fixed update");
}

Routine AwaitFlag(Host* h) {
    co_await WaitUntil{[h] { return h->Flag; }};
    h->Note("flag");
}

Routine AwaitScaled(Host* h, float seconds) {
    co_await WaitForSeconds{seconds};
    h->Note("scaled");
}

Routine AwaitRealtime(Host* h, float seconds) {
    co_await WaitForSecondsRealtime{seconds};
    h->Note("real");
}

Routine CountFrames(Host* h) {
    for (;;) {
        // Counts before waiting: Steps is 1 right after the start, and n frames later n + 1.
        ++h->Steps;
        co_await NextFrame{};
    }
}

// Notes when the routine's frame is freed, so that a stop can be seen to free nested frames.
struct FrameGuard {
    Host* H;
    ~FrameGuard() { H->Note("child freed"); }
};

Routine Child(Host* h) {
    FrameGuard guard{h};
    h->Note("child begins");
    co_await NextFrame{};
    co_await NextFrame{};
    h->Note("child ends");
}

Routine Parent(Host* h) {
    h->Note("parent begins");
    co_await Child(h);
    h->Note("parent resumes");
    co_await NextFrame{};
    h->Note("parent ends");
}

Routine Fails(Host* h) {
    co_await NextFrame{};
    h->Note("about to fail");
    throw std::runtime_error("the bridge collapsed");
}

Routine ParentOfFailure(Host* h) {
    try {
        co_await Fails(h);
    } catch (const std::runtime_error& e) {
        h->Note(std::string("caught ") + e.what());
    }
    // Waits here rather than in the handler, because co_await is not allowed inside a catch block.
    co_await NextFrame{};
    h->Note("parent carries on");
}

Routine StopsItself(Host* h) {
    co_await NextFrame{};
    h->Note("stopping");
    // Called from within the running routine; the co_await below is then never resumed.
    h->StopRoutine(h->Own);
    co_await NextFrame{};
    h->Note("after stop");
}

struct RoutineFixture : ::testing::Test {
    Journal notes; // outlives the world, whose teardown frees routine frames
    World   world;
    Entity& entity = world.CreateEntity("host");
    Host&   host   = entity.AddComponent<Host>();

    RoutineFixture() {
        host.Notes = &notes;
        Log::ClearCaptured();
        world.Frames(1); // the host has started
        notes.clear();
    }
};

} // namespace

TEST_F(RoutineFixture, NextFrameResumesAfterUpdateOnTheFollowingFrame) {
    host.NotePhases = true;
    host.StartRoutine(AwaitNextFrame(&host));
    world.Frames(2);
    // 'begin' is stamped 1 because the body starts inside StartRoutine, before frame 2 runs.
    EXPECT_THAT(notes, ElementsAre("begin@1", "Update@2", "next frame@2", "LateUpdate@2", "Update@3", "LateUpdate@3"));
}

TEST_F(RoutineFixture, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    host.NotePhases = true;
    host.StartRoutine(AwaitEndOfFrame(&host));
    world.Frames(1);
    EXPECT_THAT(notes, ElementsAre("Update@2", "LateUpdate@2", "end of frame@2"));
}

TEST_F(RoutineFixture, FixedUpdateWaitResumesAfterTheNextFixedStep) {
    host.NotePhases = true;
    host.NoteFixed  = true;
    host.StartRoutine(AwaitFixedUpdate(&host));
    // At 60 frames a second the fixture's frame left 0.0167 s; this one makes it 0.0333 s, enough
    // for one fixed step.
    world.Frames(1); // the accumulator passes 0.02 s on this frame
    EXPECT_THAT(notes, ElementsAre("FixedUpdate@2", "fixed update@2", "Update@2", "LateUpdate@2"));
}

TEST_F(RoutineFixture, ConditionResumesOnTheFirstFrameItHolds) {
    host.StartRoutine(AwaitFlag(&host));
    world.Frames(3);
    EXPECT_THAT(notes, IsEmpty());
    host.Flag = true;
    world.Frames(2);
    // Frames 2 to 4 found the flag down; frame 5 is the first with it up.
    EXPECT_THAT(notes, ElementsAre("flag@5"));
}

TEST_F(RoutineFixture, ScaledAndRealSecondsWaitForTheirOwnClocks) {
    host.StartRoutine(AwaitScaled(&host, 0.5f));
    host.StartRoutine(AwaitRealtime(&host, 0.5f));
    Time::SetTimeScale(0.5f);
    world.Seconds(0.5f);
    // 0.5 s are 30 frames, so the real wait ends on frame 31. At half speed the scaled one needs
    // 60 and ends on frame 61.
    EXPECT_THAT(notes, ElementsAre("real@31"));
    world.Seconds(0.5f);
    EXPECT_THAT(notes, ElementsAre("real@31", "scaled@61"));
}

TEST_F(RoutineFixture, TimeScaleZeroStopsOnlyScaledWaits) {
    host.StartRoutine(AwaitScaled(&host, 0.1f));
    host.StartRoutine(AwaitRealtime(&host, 0.1f));
    host.StartRoutine(CountFrames(&host));
    host.StartRoutine(AwaitFixedUpdate(&host));
    Time::SetTimeScale(0.0f);
    world.Seconds(1.0f);
    EXPECT_THAT(notes, ElementsAre("real@7"));
    // One step at the start and one on each of the 60 frames.
    EXPECT_EQ(host.Steps, 61) << "frame waits go on";

    Time::SetTimeScale(1.0f);
    world.Seconds(0.1f);
    // The stopped clock let no fixed step run, so that wait ends on frame 62, the first one after
    // the scale returns. The scaled 0.1 s takes six frames, 62 to 67.
    EXPECT_THAT(notes, ElementsAre("real@7", "fixed update@62", "scaled@67"));
}

TEST_F(RoutineFixture, EachRoutineHasItsOwnHandleAndStopsByIt) {
    Host&               other = world.CreateEntity("other").AddComponent<Host>();
    const RoutineHandle a     = host.StartRoutine(CountFrames(&host));
    // Started by host although it counts on other: a routine belongs to the component that starts
    // it, which is why StopAllRoutines on host ends this one too.
    const RoutineHandle b     = host.StartRoutine(CountFrames(&other));
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_NE(a, b);
    world.Frames(2);
    host.StopRoutine(a);
    EXPECT_FALSE(world.Routines().IsRunning(a));
    EXPECT_TRUE(world.Routines().IsRunning(b));
    world.Frames(2);
    EXPECT_EQ(host.Steps, 3);
    EXPECT_EQ(other.Steps, 5);

    host.StopRoutine(a); // stopping twice, or stopping nothing, is harmless
    host.StopRoutine(RoutineHandle{});
    host.StopAllRoutines();
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineFixture, RoutineEndsWhenItsEntityIsDeactivated) {
    Entity& parent = world.CreateEntity("parent");
    entity.transform().SetParent(&parent.transform());
    host.StartRoutine(CountFrames(&host));
    world.Frames(2);
    // The routine ends through its entity's parent: being inactive in the chain is enough, though
    // the entity's own switch is untouched.
    parent.SetActive(false);
    parent.SetActive(true);
    world.Frames(3);
    EXPECT_EQ(host.Steps, 3) << "reactivation does not bring the routine back";
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineFixture, DisablingTheComponentLeavesItsRoutinesRunning) {
    host.StartRoutine(CountFrames(&host));
    host.SetEnabled(false);
    world.Frames(2);
    EXPECT_EQ(host.Steps, 3);
}

TEST_F(RoutineFixture, RoutineEndsWhenItsEntityIsDestroyed) {
    Host& doomed  = world.CreateEntity("doomed").AddComponent<Host>();
    doomed.Notes  = &notes;
    host.StartRoutine(CountFrames(&host));
    // 0.05 s would be up after 3 frames, so a routine that outlived its entity would leave a note
    // within the 0.2 s below.
    const RoutineHandle h = doomed.StartRoutine(AwaitScaled(&doomed, 0.05f));
    world.Destroy(doomed.entity());
    EXPECT_TRUE(world.Routines().IsRunning(h)) << "destruction waits for the end of the frame";
    world.Seconds(0.2f);
    EXPECT_FALSE(world.Routines().IsRunning(h));
    EXPECT_THAT(notes, IsEmpty());
    EXPECT_EQ(world.Routines().Count(), 1u);
}

TEST_F(RoutineFixture, RoutinesOnPersistentEntitiesSurviveSceneLoads) {
    SceneManager::RegisterScene("Tests/RoutineScene", [](Scene& scene) { scene.CreateEntity("scenery").AddComponent<Host>(); });
    world.DontDestroyOnLoad(entity);
    SceneManager::LoadScene("Tests/RoutineScene");
    ASSERT_NE(world.Find("scenery"), nullptr);
    Host* scenery = world.Find("scenery")->GetComponent<Host>();
    host.StartRoutine(CountFrames(&host));
    const RoutineHandle doomed = scenery->StartRoutine(CountFrames(scenery));

    // Only the handle is used after this, since the load takes the scenery Host away with its
    // scene.
    SceneManager::LoadSceneAsync("Tests/RoutineScene");
    world.Frames(3);
    EXPECT_EQ(host.Steps, 4);
    EXPECT_FALSE(world.Routines().IsRunning(doomed));
}

TEST_F(RoutineFixture, AwaitingARoutineRunsItToItsEndFirst) {
    host.StartRoutine(Parent(&host));
    world.Frames(4);
    // The child's two waits end on frames 2 and 3. Its frame is freed before the parent resumes,
    // and both happen on frame 3 without waiting for another.
    EXPECT_THAT(notes, ElementsAre("parent begins@1", "child begins@1", "child ends@3", "child freed@3", "parent resumes@3",
                                   "parent ends@4"));
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineFixture, StoppingAParentAlsoEndsTheRoutineItAwaits) {
    const RoutineHandle h = host.StartRoutine(Parent(&host));
    world.Frames(1);
    host.StopRoutine(h);
    world.Frames(3);
    // Freed during StopRoutine, right after frame 2, and not when the child would have ended on
    // frame 3.
    EXPECT_THAT(notes, ElementsAre("parent begins@1", "child begins@1", "child freed@2"));
}

TEST_F(RoutineFixture, RoutineMayStopItself) {
    host.Own = host.StartRoutine(StopsItself(&host));
    world.Frames(3);
    EXPECT_THAT(notes, ElementsAre("stopping@2"));
    EXPECT_FALSE(world.Routines().IsRunning(host.Own));
}

TEST_F(RoutineFixture, ExceptionIsLoggedAndEndsOnlyThatRoutine) {
    host.StartRoutine(Fails(&host));
    host.StartRoutine(CountFrames(&host));
    world.Frames(3);
    EXPECT_THAT(notes, ElementsAre("about to fail@2"));
    EXPECT_TRUE(Log::Contains("the bridge collapsed"));
    EXPECT_EQ(host.Steps, 4);
    EXPECT_EQ(world.Routines().Count(), 1u);
}

TEST_F(RoutineFixture, ExceptionInAnAwaitedRoutineReachesTheOneAwaitingIt) {
    host.StartRoutine(ParentOfFailure(&host));
    world.Frames(3);
    EXPECT_THAT(notes, ElementsAre("about to fail@2", "caught the bridge collapsed@2", "parent carries on@3"));
    // The parent caught it, so it never reached the log; uncaught, as in the test above, it does.
    EXPECT_FALSE(Log::Contains("the bridge collapsed"));
}

TEST_F(RoutineFixture, FailingConditionIsLoggedAndEndsThatRoutine) {
    // The lambda captures nothing and takes the host as a parameter: parameters are copied into
    // the coroutine frame, while captures would die with the temporary lambda at the end of this
    // statement.
    host.StartRoutine([](Host* h) -> Routine {
        co_await WaitUntil{[h]() -> bool {
            if (h->Flag) throw std::runtime_error("sensor lost");
            return false;
        }};
        h->Note("never");
    }(&host));
    host.StartRoutine(CountFrames(&host));
    host.Flag = true;
    world.Frames(2);
    EXPECT_TRUE(Log::Contains("sensor lost"));
    EXPECT_THAT(notes, IsEmpty());
    EXPECT_EQ(host.Steps, 3);
}

TEST_F(RoutineFixture, StartingOnAnInactiveEntityGivesAnEmptyHandleAndAWarning) {
    entity.SetActive(false);
    const RoutineHandle h = host.StartRoutine(CountFrames(&host));
    EXPECT_FALSE(h);
    // Zero, not one: the body is not even run up to its first wait.
    EXPECT_EQ(host.Steps, 0);
    EXPECT_TRUE(Log::Contains("inactive"));
}
