/*
 * Steps a bare engine world through simulated seconds and checks what the timed components did to
 * their entities: switched off, moved or scaled. The fixture owns the world, and its Timer helper
 * builds an entity with a configured timer; HandTest adds a row of points, a hand and its pulse on
 * top of that. Delays are checked just short of and just past their end, since nothing happens
 * between frames. Time scale is set through static calls, so the tests that pause the game also
 * put it back to 1. The collider gizmo test at the end uses its own world and no time at all.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/Entity.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "game/arena/Tools/AutomaticallyDisableWithDelay.hpp"
#include "game/arena/Tools/BoxColliderGizmo.hpp"
#include "game/arena/Tools/DestroyWithDelay.hpp"
#include "game/arena/Tools/DisableWithDelay.hpp"
#include "game/arena/Tools/MovementOnPointWithDelay.hpp"
#include "game/arena/Tools/ScaleAnimation.hpp"

namespace {

using engine::Vector3;
using Tools::DisableWithDelay;

// Game time runs in 1/60 s frames, so "after d seconds" is checked a frame either side.
constexpr float Frame = 1.0f / 60.0f;

class TimedToolsTest : public testing::Test {
protected:
    engine::World world;

    // Builds an entity with one timer of type T. The delay is set before EndBuild, so a timer that
    // starts by itself on activation already has it; DisableWithDelay still needs a StartTimer
    // call from the test.
    template <class T>
    T& Timer(float delay) {
        engine::Entity& entity = world.CreateEntity("Timed");
        world.BeginBuild();
        T& timer = entity.AddComponent<T>();
        timer.SetDelay(delay);
        world.EndBuild();
        return timer;
    }
};

TEST_F(TimedToolsTest, StartingTheTimerTwiceRunsOneTimerFromTheFirstCall) {
    DisableWithDelay& timer  = Timer<DisableWithDelay>(1.0f);
    engine::Entity&   entity = timer.entity();
    timer.StartTimer();
    world.Seconds(0.5f);
    timer.StartTimer();
    // One frame short of 1 s since the first call. Had the second StartTimer restarted the wait,
    // the entity would stay on until 1.5 s and the check after the next two frames would fail.
    world.Seconds(0.5f - Frame);
    EXPECT_TRUE(entity.activeSelf());
    world.Frames(2);
    EXPECT_FALSE(entity.activeSelf());
}

TEST_F(TimedToolsTest, AFiredTimerStartsAgainOnlyAfterItWasStopped) {
    DisableWithDelay& timer  = Timer<DisableWithDelay>(0.5f);
    engine::Entity&   entity = timer.entity();
    timer.StartTimer();
    world.Seconds(0.6f);
    ASSERT_FALSE(entity.activeSelf());

    entity.SetActive(true);
    timer.StartTimer(); // the handle of the fired timer is still held
    // Twice the 0.5 s delay, so a timer that had really started would have fired by now. Switching
    // the entity back on does not re-arm this component; only StopTimer, which drops the held
    // handle, lets StartTimer work again.
    world.Seconds(1.0f);
    EXPECT_TRUE(entity.activeSelf());

    timer.StopTimer();
    timer.StartTimer();
    world.Seconds(0.6f);
    EXPECT_FALSE(entity.activeSelf());
}

TEST_F(TimedToolsTest, ReactivatingBeforeTheDelayRestartsTheFullDelay) {
    auto&           timer  = Timer<Tools::AutomaticallyDisableWithDelay>(1.0f);
    engine::Entity& entity = timer.entity();
    world.Seconds(0.8f);
    entity.SetActive(false);
    entity.SetActive(true);
    // The entity has now existed for 1.6 s, but only 0.8 s have passed since it was switched back
    // on. A timer that kept its first 0.8 s would have fired 0.2 s after the reactivation.
    world.Seconds(0.8f);
    EXPECT_TRUE(entity.activeSelf());
    world.Seconds(0.2f + 2 * Frame);
    EXPECT_FALSE(entity.activeSelf());
}

TEST_F(TimedToolsTest, DestroyWithDelaySwitchesItsEntityOffWithoutDestroyingIt) {
    engine::Entity& entity = world.CreateEntity("Timed");
    world.BeginBuild();
    auto& timer = entity.AddComponent<Tools::DestroyWithDelay>();
    timer.SetDelay(0.5f);
    timer.SetStartOnEnable(true);
    world.EndBuild();
    // A Ref rather than the plain reference, because it can be tested for whether the entity still
    // exists after the delay.
    const engine::Ref<engine::Entity> handle(entity);
    world.Seconds(0.6f);
    ASSERT_TRUE(handle);
    EXPECT_FALSE(entity.activeSelf());

    // Switched off early, its timer is stopped: the next activation starts afresh.
    entity.SetActive(true);
    world.Seconds(0.3f);
    entity.SetActive(false);
    entity.SetActive(true);
    // Two stretches of 0.3 s add up to 0.6 s, past the 0.5 s delay. The entity is still on because
    // the second activation counts from zero.
    world.Seconds(0.3f);
    EXPECT_TRUE(entity.activeSelf());
}

TEST_F(TimedToolsTest, TimersStandStillWhileTheGameIsPaused) {
    DisableWithDelay& manual = Timer<DisableWithDelay>(0.5f);
    auto&             automatic = Timer<Tools::AutomaticallyDisableWithDelay>(0.5f);
    engine::Entity&   destroyEntity = world.CreateEntity("Timed");
    world.BeginBuild();
    auto& destroy = destroyEntity.AddComponent<Tools::DestroyWithDelay>();
    destroy.SetDelay(0.5f);
    destroy.SetStartOnEnable(true);
    world.EndBuild();
    // The other two timers start on activation; this one has to be started before the pause so
    // that all three are running when time stops.
    manual.StartTimer();

    engine::Time::SetTimeScale(0.0f);
    world.Seconds(2.0f);
    EXPECT_TRUE(manual.entity().activeSelf());
    EXPECT_TRUE(automatic.entity().activeSelf());
    EXPECT_TRUE(destroyEntity.activeSelf());

    engine::Time::SetTimeScale(1.0f);
    // Just over one delay of 0.5 s. The 2 s spent at scale 0 counted for nothing, yet the timers
    // were not lost either: they go on from where they stood.
    world.Seconds(0.6f);
    EXPECT_FALSE(manual.entity().activeSelf());
    EXPECT_FALSE(automatic.entity().activeSelf());
    EXPECT_FALSE(destroyEntity.activeSelf());
}

class HandTest : public TimedToolsTest {
protected:
    std::vector<engine::Transform*> points;
    engine::Entity*                 hand = nullptr;
    Tools::ScaleAnimation*          pulse = nullptr;

    // Lays the points one unit apart along x, so point i sits at x = i and a leg at the default
    // speed of 10 takes about 0.1 s. Call it once per test: points is appended to and never
    // cleared, and Arrivals searches the whole list.
    Tools::MovementOnPointWithDelay& Mover(int pointCount, float speed = 10.0f, float pause = 0.1f) {
        engine::Entity& root = world.CreateEntity("Tutorial");
        world.BeginBuild();
        for (int i = 0; i < pointCount; ++i) {
            engine::Entity& point = world.CreateEntity("Point", &root.transform());
            point.transform().SetPosition(Vector3(static_cast<float>(i), 0, 0));
            points.push_back(&point.transform());
        }
        hand  = &world.CreateEntity("Hand", &root.transform());
        pulse = &hand->AddComponent<Tools::ScaleAnimation>();
        pulse->SetTargetScale(Vector3(1.5f, 1.5f, 1.5f));
        pulse->SetSpeed(20.0f);
        auto& mover = root.AddComponent<Tools::MovementOnPointWithDelay>();
        mover.SetPoints(points);
        mover.SetHandTransform(&hand->transform());
        mover.SetSpeed(speed);
        mover.SetSwitchingPointDelay(pause);
        mover.SetScaleAnimation(pulse);
        world.EndBuild();
        return mover;
    }

    // The index of each point the hand comes to rest on, in order.
    std::vector<int> Arrivals(Tools::MovementOnPointWithDelay& mover, int count) {
        // Looks for frames in which IsMoving turns from true to false and records the point whose
        // position equals the hand's. The cap of 2000 frames, about 33 s, makes a hand that never
        // arrives return a short list, which fails the comparison instead of hanging the test.
        std::vector<int> arrivals;
        bool             wasMoving = mover.IsMoving();
        for (int frame = 0; frame < 2000 && static_cast<int>(arrivals.size()) < count; ++frame) {
            world.Frame(Frame);
            if (wasMoving && !mover.IsMoving())
                for (int i = 0; i < static_cast<int>(points.size()); ++i)
                    if (hand->transform().position() == points[static_cast<std::size_t>(i)]->position()) arrivals.push_back(i);
            wasMoving = mover.IsMoving();
        }
        return arrivals;
    }
};

TEST_F(HandTest, ThreePointsAreVisitedBackAndForthFromTheFirst) {
    auto& mover = Mover(3);
    world.Seconds(0.5f);
    EXPECT_EQ(hand->transform().position(), Vector3(0, 0, 0)); // nothing moves before the start
    mover.StartAnimation();
    // The hand already stands at point 0, yet that point is reported first: the opening leg counts
    // as an arrival. At the last point the direction turns, giving 2, 1, 0 rather than a jump from
    // 2 back to 0.
    EXPECT_EQ(Arrivals(mover, 6), (std::vector<int>{0, 1, 2, 1, 0, 1}));
}

TEST_F(HandTest, TheHandAndItsPulseRunOnRealTimeWhileTheGameIsPaused) {
    auto& mover = Mover(2);
    engine::Time::SetTimeScale(0.0f);
    mover.StartAnimation();
    // World frames still pass at scale 0, so a mover that used scaled time would never leave its
    // start and the list would come back short.
    EXPECT_EQ(Arrivals(mover, 3), (std::vector<int>{0, 1, 0}));
    EXPECT_TRUE(pulse->IsRunning());
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(HandTest, AHandNeedsTwoPoints) {
    EXPECT_THROW(Mover(1), std::invalid_argument);
}

TEST_F(TimedToolsTest, OnePulseGoesOutAndBackAndALoopingOneKeepsGoing) {
    for (bool loop : {false, true}) {
        engine::Entity& entity = world.CreateEntity("Pulse");
        entity.transform().SetLocalScale(Vector3(2, 2, 2));
        auto& pulse = entity.AddComponent<Tools::ScaleAnimation>();
        pulse.SetTargetScale(Vector3(3, 3, 3));
        pulse.SetSpeed(6.0f); // a straight line of length sqrt(3): about 18 frames each way
        pulse.SetLoop(loop);
        world.Frames(1);     // wakes with its own scale as the default
        pulse.Scale();
        int peaks = 0, rests = 0;
        // 150 frames hold about four round trips of 36 frames. A looping pulse therefore peaks at
        // least three times, while a single one is done after about 36 frames and rests for the
        // remaining 114 or so.
        for (int i = 0; i < 150; ++i) {
            world.Frame(Frame);
            const Vector3 scale = entity.transform().localScale();
            if (scale == Vector3(3, 3, 3)) ++peaks;
            if (scale == Vector3(2, 2, 2)) ++rests;
        }
        if (loop) {
            EXPECT_GE(peaks, 3);
            EXPECT_LT(rests, 10); // it turns at once on reaching its default
        } else {
            EXPECT_EQ(peaks, 1);
            EXPECT_GT(rests, 100);
            EXPECT_EQ(entity.transform().localScale(), Vector3(2, 2, 2));
            // IsRunning stays true after a single pulse has come home, so it does not tell whether
            // the scale is still changing.
            EXPECT_TRUE(pulse.IsRunning());
        }
    }
}

} // namespace

namespace {

TEST(BoxColliderGizmoTest, ShowsTheEntitysBoxUnturnedAndUnscaledAndNeedsOne) {
    engine::World   world;
    engine::Entity& entity = world.CreateEntity("Crate");
    entity.transform().SetPosition(Vector3(1, 2, 3));
    entity.transform().SetEulerAngles(Vector3(0, 45, 0));
    entity.transform().SetLocalScale(Vector3(2, 2, 2));
    auto& box = entity.AddComponent<engine::BoxCollider>();
    box.SetCenter(Vector3(0, 0.5f, 0));
    box.SetSize(Vector3(1, 2, 3));
    const engine::Bounds shown = entity.AddComponent<Tools::BoxColliderGizmo>().GizmoBox();
    // The box is the entity's position plus the collider's centre: 2 + 0.5 = 2.5 in y. Applying
    // the scale of 2 would give 3 there and a size of (2, 4, 6).
    EXPECT_EQ(shown.center, Vector3(1, 2.5f, 3));
    EXPECT_EQ(shown.size(), Vector3(1, 2, 3));

    // The collider is required at the moment the gizmo is added, so on an entity that gets both,
    // the collider has to come first.
    engine::Entity& bare = world.CreateEntity("Bare");
    EXPECT_THROW(bare.AddComponent<Tools::BoxColliderGizmo>(), std::logic_error);
}

} // namespace
