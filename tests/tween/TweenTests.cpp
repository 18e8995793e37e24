/*
 * Each test creates tweens through shortcuts such as DOMove, shapes them with chained setters,
 * advances a World by frames or seconds, and then compares properties, callback counts and handle
 * state with values worked out by hand. Nothing moves between creation and the next frame, except
 * where a call such as From, Restart or Kill(true) writes a value at once. Frames last 1/60 s, so
 * 30 frames are half a second. Tween bookkeeping, the time scale and the random seed are reached
 * through static calls, so tests that change the time scale put it back and shake tests seed
 * first.
 */
#include "engine/core/Entity.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/GraphicTweens.hpp"
#include "engine/tween/TransformTweens.hpp"
#include "engine/tween/Tweens.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

// Compares axis by axis, so a failure names the component that is off. The tolerance is absolute,
// and passing 0 demands equal values.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// GoogleTest builds a new fixture for each test, so every test starts with its own world and box.
// The member order matters: box is created from world and t is taken from box, and members are
// initialised in the order they are declared.
class TweenTest : public ::testing::Test {
protected:
    World      world;
    Entity&    box = world.CreateEntity("Box");
    Transform& t   = box.transform();
};

// ---- moves and timing ---------------------------------------------------------------------

TEST_F(TweenTest, MoveFollowsItsEaseAndLandsOnTheEnd) {
    DOMove(t, Vector3(10, 0, 0), 1.0f).SetEase(Ease::Linear);
    // 30 frames are half of the one-second move, and with a linear ease half the time is half the
    // way: x = 5.
    world.Frames(30);
    EXPECT_NEAR(t.position().x, 5.0f, 1e-3f);
    world.Frames(30);
    ExpectNear(t.position(), Vector3(10, 0, 0));
    EXPECT_EQ(Tweens::ActiveCount(), 0); // killed on completion by default
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    DOMoveX(t, 1.0f, 1.0f);
    world.Frames(30);
    // OutQuad at half time gives 1 - (1 - 0.5)^2 = 0.75, which tells it apart from a linear
    // default at 0.5.
    EXPECT_NEAR(t.position().x, 0.75f, 1e-3f);
}

TEST_F(TweenTest, CurveEaseShapesTheProgress) {
    // Progress maps onto the curve's whole time span (0..2 here).
    DOMoveX(t, 10.0f, 1.0f).SetEase(AnimationCurve({{0, 0}, {1, 0}, {2, 1}}, CurveInterpolation::Linear));
    // Progress 0.5 reads the curve at time 1, where it is still 0. The next 15 frames bring
    // progress to 0.75, so time 1.5 and value 0.5, which puts x at 5.
    world.Frames(30);
    EXPECT_NEAR(t.position().x, 0.0f, 1e-3f);
    world.Frames(15);
    EXPECT_NEAR(t.position().x, 5.0f, 1e-3f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    std::vector<std::string> calls;
    DOMoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { calls.push_back("start"); });
    // 0.25 s is only half of the delay, so OnStart must not have fired yet.
    world.Frames(15);
    EXPECT_TRUE(calls.empty());
    t.SetPosition(Vector3(4, 0, 0)); // moved during the delay
    // The first 15 frames use up the delay and the other 30 play half of the tween: 4 + (10 - 4) *
    // 0.5 = 7.
    world.Frames(15 + 30);
    EXPECT_NEAR(t.position().x, 7.0f, 1e-3f); // halfway from 4, not from 0
    EXPECT_EQ(calls, std::vector<std::string>{"start"});
}

TEST_F(TweenTest, OneAxisMoveLeavesTheOtherAxesFree) {
    t.SetLocalPosition(Vector3(1, 2, 3));
    DOLocalMoveY(t, 12.0f, 1.0f).SetEase(Ease::Linear);
    world.Frames(30);
    // Overwrites x and z halfway but keeps the y that the tween has reached. A tween that wrote
    // back the whole vector it saw at its start would undo the -5 and the 9.
    t.SetLocalPosition(Vector3(-5, t.localPosition().y, 9));
    world.Frames(30);
    ExpectNear(t.localPosition(), Vector3(-5, 12, 9));
}

TEST_F(TweenTest, WorldAndLocalMovesDifferUnderAMovedParent) {
    Entity& parent = world.CreateEntity("Parent");
    parent.transform().SetPosition(Vector3(100, 0, 0));
    t.SetParent(&parent.transform(), false);
    DOMove(t, Vector3(1, 0, 0), 0.5f);
    Entity& other = world.CreateEntity("Other", &parent.transform());
    DOLocalMove(other.transform(), Vector3(1, 0, 0), 0.5f);
    world.Seconds(0.5f);
    // The world move ends at x = 1 whatever the parent's offset, while the local move adds the
    // parent's 100 and ends at 101.
    ExpectNear(t.position(), Vector3(1, 0, 0));
    ExpectNear(other.transform().position(), Vector3(101, 0, 0));
}

TEST_F(TweenTest, RelativeAndFromCountFromTheCurrentValue) {
    t.SetPosition(Vector3(2, 0, 0));
    // Relative turns the given 3 into an offset from the current x, so the end is 2 + 3 = 5.
    DOMoveX(t, 3.0f, 0.5f).SetRelative();
    Entity& other = world.CreateEntity("Other");
    other.transform().SetLocalScale(Vector3(2, 2, 2));
    // From swaps the ends: the scale runs from the given 0 back to the 2 it had when From was
    // called.
    DOScale(other.transform(), 0.0f, 0.5f).From();
    EXPECT_FLOAT_EQ(other.transform().localScale().x, 0.0f); // jumps to the given value at once
    world.Seconds(0.5f);
    EXPECT_NEAR(t.position().x, 5.0f, 1e-4f);
    ExpectNear(other.transform().localScale(), Vector3(2, 2, 2));
}

TEST_F(TweenTest, GenericTweensDriveAnyValueThroughGetterAndSetter) {
    float   f = 1.0f;
    Vector3 v;
    Color   c = Color::black;
    // The getters and setters capture locals by reference, so these tweens must finish before the
    // test returns; the 30 frames below cover their 0.5 s. The Vector3 call also passes box as
    // owner, the other two have none.
    Tweens::To<float>([&] { return f; }, [&](const float& x) { f = x; }, 3.0f, 0.5f);
    Tweens::To<Vector3>(box, [&] { return v; }, [&](const Vector3& x) { v = x; }, Vector3(1, 2, 3), 0.5f);
    Tweens::To<Color>([&] { return c; }, [&](const Color& x) { c = x; }, Color::white, 0.5f).SetEase(Ease::Linear);
    world.Frames(15);
    // Only the colour tween is linear, so it alone is checked halfway; black to white gives 0.5
    // there.
    EXPECT_NEAR(c.r, 0.5f, 1e-3f);
    world.Frames(15);
    EXPECT_FLOAT_EQ(f, 3.0f);
    ExpectNear(v, Vector3(1, 2, 3));
    EXPECT_TRUE(c == Color::white);
}

// With no duration there is nothing to divide elapsed time by, so this guards against a tween that
// yields NaN or never ends. Both the value and OnComplete are due within a single frame.
TEST_F(TweenTest, ZeroDurationTweenSetsTheEndOnItsFirstFrame) {
    bool done = false;
    DOScale(t, 3.0f, 0.0f).OnComplete([&] { done = true; });
    world.Frames(1);
    ExpectNear(t.localScale(), Vector3(3, 3, 3));
    EXPECT_TRUE(done);
}

// ---- time bases -----------------------------------------------------------------------------

TEST_F(TweenTest, UnscaledTweensAdvanceWhileTheTimeScaleIsZero) {
    Entity& other = world.CreateEntity("Other");
    // SetUpdate(true) puts this tween on unscaled time, and the second one stays on scaled time as
    // the control.
    DOMoveX(t, 1.0f, 0.5f).SetUpdate(true);
    DOMoveX(other.transform(), 1.0f, 0.5f);
    Time::SetTimeScale(0.0f);
    world.Seconds(0.5f);
    EXPECT_NEAR(t.position().x, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(other.transform().position().x, 0.0f);
    // The time scale is static state and not a member of this world, so it is put back for
    // whatever runs next.
    Time::SetTimeScale(1.0f);
}

TEST_F(TweenTest, ScaledTweensFollowTheTimeScale) {
    DOMoveX(t, 1.0f, 1.0f).SetEase(Ease::Linear);
    Time::SetTimeScale(0.5f);
    // 60 frames are one real second but only 0.5 s of scaled time, so the one-second tween is
    // halfway.
    world.Frames(60);
    EXPECT_NEAR(t.position().x, 0.5f, 1e-3f);
    Time::SetTimeScale(1.0f);
}

// ---- loops --------------------------------------------------------------------------------

TEST_F(TweenTest, RestartLoopsBeginAgainFromTheStart) {
    int steps = 0, completes = 0;
    DOMoveX(t, 10.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Restart)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    // 1.5 s is one full loop plus half of the second, so x is back at 5 with one step counted.
    world.Frames(90);
    EXPECT_NEAR(t.position().x, 5.0f, 1e-3f);
    EXPECT_EQ(steps, 1);
    // One frame more than the 30 that remain, which leaves room for rounding in the summed frame
    // times. The last loop fires both the step and the completion callback.
    world.Frames(31);
    EXPECT_NEAR(t.position().x, 10.0f, 1e-4f);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, YoyoLoopsPlayEveryOtherLoopBackwards) {
    DOMoveX(t, 10.0f, 1.0f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    world.Frames(75); // a quarter into the way back retraces the curve: progress 0.75
    // InQuad at 0.75 is 0.5625, so x = 5.625. Easing the way back as a new movement would give 10
    // * (1 - 0.0625) = 9.375 instead.
    EXPECT_NEAR(t.position().x, 10.0f * 0.75f * 0.75f, 1e-2f);
    world.Frames(46);
    // An even number of yoyo loops ends on the start value, so completion must leave x at 0 and
    // not at the tween's end value.
    EXPECT_NEAR(t.position().x, 0.0f, 1e-4f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    bool complete = false;
    TweenHandle h = DOMoveX(t, 1.0f, 0.1f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { complete = true; });
    world.Seconds(5.0f);
    EXPECT_TRUE(h.IsPlaying());
    EXPECT_FALSE(complete);
    // 5 s hold 50 loops of 0.1 s; asking for 49 allows for rounding at the last boundary.
    EXPECT_GE(h.CompletedLoops(), 49);
    // Passing true counts the loops in, so endless loops make the duration infinite.
    EXPECT_TRUE(std::isinf(h.Duration(true)));
}

// ---- control --------------------------------------------------------------------------------

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndFiresCompletion) {
    std::vector<std::string> calls;
    TweenHandle h = DOMove(t, Vector3(0, 0, 8), 2.0f)
                        .OnComplete([&] { calls.push_back("complete"); })
                        .OnKill([&] { calls.push_back("kill"); });
    world.Frames(10);
    // The end value is written inside this call, with no further frame needed, and completion is
    // reported before the kill.
    h.Kill(true);
    ExpectNear(t.position(), Vector3(0, 0, 8));
    EXPECT_EQ(calls, (std::vector<std::string>{"complete", "kill"}));
    EXPECT_FALSE(h.IsActive());
    // More frames must not fire either callback again, as the tween is already gone.
    world.Frames(10);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(TweenTest, KillWithoutCompleteStopsWhereItIs) {
    bool complete = false;
    TweenHandle h = DOMoveX(t, 8.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { complete = true; });
    world.Frames(30);
    h.Kill();
    // 60 more frames would have finished the tween; x has to stay at the halfway value, 8 * 0.5 =
    // 4.
    world.Frames(60);
    EXPECT_NEAR(t.position().x, 4.0f, 1e-3f);
    EXPECT_FALSE(complete);
}

TEST_F(TweenTest, KillWithCompleteEndsAnEndlessTweenAtTheEndOfItsLoop) {
    bool complete = false;
    TweenHandle h = DOMoveX(t, 8.0f, 1.0f).SetLoops(-1).OnComplete([&] { complete = true; });
    // About 1.67 s, so the tween is inside its second loop when it is killed. An endless tween has
    // no final end, so completing it means finishing the current loop at 8.
    world.Frames(100);
    h.Kill(true);
    EXPECT_NEAR(t.position().x, 8.0f, 1e-4f);
    EXPECT_TRUE(complete);

    t.SetPosition(Vector3(1, 0, 0)); // still waiting out its delay: the start is read first
    // No frame has run, so the tween has not read its start yet. Kill(true) must read it before
    // adding the relative 2, giving 1 + 2 = 3; with an unread start of 0 it would land on 2.
    DOMoveX(t, 2.0f, 1.0f).SetRelative().SetDelay(5.0f).SetLoops(-1).Kill(true);
    EXPECT_NEAR(t.position().x, 3.0f, 1e-4f);
}

TEST_F(TweenTest, TweenCreatedPausedWaitsForPlay) {
    TweenHandle h = DOMoveX(t, 1.0f, 0.5f).Pause();
    // Twice the tween's duration passes while it is paused. None of that may count, so after Play
    // it still needs its full 0.5 s.
    world.Frames(60);
    EXPECT_FLOAT_EQ(t.position().x, 0.0f);
    EXPECT_FALSE(h.IsPlaying());
    h.Play();
    world.Seconds(0.5f);
    EXPECT_NEAR(t.position().x, 1.0f, 1e-4f);
}

TEST_F(TweenTest, KeptTweenCanBeRestartedAfterCompleting) {
    int starts = 0, completes = 0;
    TweenHandle h = DOMoveX(t, 2.0f, 0.5f)
                        .SetEase(Ease::Linear)
                        .SetAutoKill(false)
                        .OnStart([&] { ++starts; })
                        .OnComplete([&] { ++completes; });
    // Runs past the 0.5 s duration. Without auto-kill the finished tween stays active and complete
    // but is no longer playing, which is what lets Restart work on it.
    world.Seconds(1.0f);
    EXPECT_TRUE(h.IsActive());
    EXPECT_TRUE(h.IsComplete());
    EXPECT_FALSE(h.IsPlaying());
    h.Restart();
    EXPECT_NEAR(t.position().x, 0.0f, 1e-4f); // back on the start at once
    world.Frames(15);
    EXPECT_NEAR(t.position().x, 1.0f, 1e-3f);
    world.Frames(15);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(starts, 1); // start fires once per tween, as in the library this mirrors
}

TEST_F(TweenTest, RestartMidwayBeginsAgainWithItsDelay) {
    TweenHandle h = DOMoveX(t, 2.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.25f);
    // 0.25 s of delay and 0.5 s of movement, half of the way to 2. After Restart the same two
    // waits are checked apart, to show that the delay is served again.
    world.Seconds(0.75f);
    EXPECT_NEAR(t.position().x, 1.0f, 1e-3f);
    h.Restart();
    EXPECT_NEAR(t.position().x, 0.0f, 1e-4f);
    world.Seconds(0.25f);
    EXPECT_NEAR(t.position().x, 0.0f, 1e-3f);
    world.Seconds(0.5f);
    EXPECT_NEAR(t.position().x, 1.0f, 1e-3f);
}

TEST_F(TweenTest, DeadHandlesDoNothing) {
    TweenHandle none;
    EXPECT_FALSE(none.IsActive());
    // Setters on an empty handle must still return something that can be chained, so callers need
    // not test the handle first.
    none.SetEase(Ease::InBack).Restart().Kill(true);

    TweenHandle h = DOMoveX(t, 1.0f, 0.1f);
    // The tween completes after 0.1 s and is killed by default, which leaves h pointing at nothing
    // alive. Restart and Play must not revive it or touch another tween.
    world.Seconds(0.2f);
    EXPECT_FALSE(h.IsActive());
    h.Restart();
    h.Play();
    world.Frames(5);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_EQ(h.Duration(), 0.0f);
}

TEST_F(TweenTest, KillByTargetReachesOnlyThatTransform) {
    Entity& other = world.CreateEntity("Other");
    DOMoveX(t, 1.0f, 1.0f);
    DOScale(t, 2.0f, 1.0f);
    DOMoveX(other.transform(), 1.0f, 1.0f);
    // The result is the number of tweens killed: the move and the scale of t, but not the move of
    // the other transform. That one is still there for KillAll to count.
    EXPECT_EQ(DOKill(t), 2);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    EXPECT_EQ(Tweens::Kill(nullptr), 0);
    EXPECT_EQ(Tweens::KillAll(), 1);
}

TEST_F(TweenTest, CallbacksMayKillRestartOrCreateTweens) {
    Entity&     other = world.CreateEntity("Other");
    TweenHandle victim = DOMoveX(other.transform(), 5.0f, 1.0f);
    int         completes = 0;
    TweenHandle self;
    // The lambda needs the handle of the tween it belongs to, so self is declared first and
    // captured by reference; it is assigned before any frame can run the callback. Auto-kill is
    // off because Restart inside OnComplete needs a tween that is still alive.
    self = DOMoveX(t, 1.0f, 0.1f).SetAutoKill(false).OnComplete([&] {
        ++completes;
        victim.Kill();
        if (completes < 3) self.Restart();
        DOMoveY(t, 1.0f, 0.1f); // made during the runner's pass: starts next frame
    });
    world.Seconds(1.0f);
    // The third completion skips Restart, so the chain stops after about 0.3 s and the one second
    // leaves ample time for the y moves as well.
    EXPECT_EQ(completes, 3);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_NEAR(t.position().y, 1.0f, 1e-4f);
}

TEST_F(TweenTest, StepCallbackThatKillsStopsTheRemainingLoopsOfTheFrame) {
    int         steps = 0;
    TweenHandle h;
    h = DOMoveX(t, 1.0f, 0.1f).SetLoops(10).SetUpdate(true).OnStepComplete([&] {
        ++steps;
        h.Kill();
    });
    // One frame of 5 s spans all ten loops of 0.1 s. The kill in the first step has to break out
    // of the catch-up at once, or the count would go on towards 10.
    world.Frame(5.0f);
    EXPECT_EQ(steps, 1);
}

// ---- destroyed targets --------------------------------------------------------------------

TEST_F(TweenTest, TweenOfADestroyedEntityEndsQuietly) {
    int calls = 0;
    TweenHandle h = DOMoveX(t, 1.0f, 1.0f).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
    world.Frames(5);
    // Neither callback may run when the target disappears, not even OnKill; this differs from an
    // explicit Kill, which does report it.
    world.Destroy(box);
    world.Frames(120);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, GenericTweenLinkedToAComponentEndsWithIt) {
    struct Gauge : Component {
        float Value = 0.0f;
    };
    Gauge& gauge = box.AddComponent<Gauge>();
    float* value = &gauge.Value;
    bool   done  = false;
    // The lambdas hold a raw pointer into the component and cannot tell when it dies. Passing
    // gauge as the owner is what ties the tween's life to it.
    Tweens::To<float>(gauge, [value] { return *value; }, [value](const float& v) { *value = v; }, 1.0f, 1.0f)
        .OnComplete([&] { done = true; });
    world.Frames(2);
    world.Destroy(gauge);
    world.Frames(120); // would write through a dangling pointer if it kept running
    EXPECT_FALSE(done);
}

// Uses plain TEST, as it needs two worlds one after the other: the inner scope destroys the first
// before the second exists. A handle that knew only its slot would now find the new tween and kill
// it.
TEST(TweenHandles, HandleFromAnEarlierWorldDoesNotReachANewTween) {
    TweenHandle old;
    {
        World   first;
        Entity& e = first.CreateEntity("A");
        old       = DOMoveX(e.transform(), 1.0f, 1.0f);
    }
    World       second;
    Entity&     e     = second.CreateEntity("B");
    TweenHandle fresh = DOMoveX(e.transform(), 1.0f, 1.0f); // the same slot in a new runner
    EXPECT_FALSE(old.IsActive());
    old.Kill();
    EXPECT_TRUE(fresh.IsActive());
}

// ---- jumps, rotations, scales, shakes -------------------------------------------------------

TEST_F(TweenTest, JumpLandsOnTheEndAfterItsHopsAtTheGivenHeight) {
    t.SetPosition(Vector3(0, 1, 0));
    const Vector3 end(6, 1, 0);
    DOJump(t, end, 2.0f, 3, 1.2f).SetEase(Ease::Linear); // three hops of 0.4 s
    std::vector<float> heights;
    // 72 frames are the full 1.2 s, 24 for each hop, so sampling every 12th frame gives six
    // heights. Peaks lie 2 above the base height of 1, at 3.
    for (int frame = 1; frame <= 72; ++frame) {
        world.Frames(1);
        if (frame % 12 == 0) heights.push_back(t.position().y); // at every half hop
    }
    ASSERT_EQ(heights.size(), 6u);
    for (std::size_t i = 0; i < heights.size(); ++i) {
        const float expected = (i % 2 == 0) ? 3.0f : 1.0f; // peaks, then touch-downs
        EXPECT_NEAR(heights[i], expected, 1e-3f) << "half hop " << i;
    }
    ExpectNear(t.position(), end);
}

TEST_F(TweenTest, JumpFollowsItsEaseAndLandsOnTheEnd) {
    DOLocalJump(t, Vector3(0, 0, 4), 1.0f, 0, 0.5f).SetEase(Ease::OutQuad); // 0 hops counts as one
    world.Seconds(0.25f);
    // The height matches the parabola 4 * p * (1 - p): with p = 0.75 that is 0.75. Had the hop
    // followed plain time, p = 0.5 would put it at its peak of 1.
    EXPECT_NEAR(t.localPosition().y, 0.75f, 1e-3f); // the hop follows the eased progress (0.75)
    world.Seconds(0.25f);
    ExpectNear(t.localPosition(), Vector3(0, 0, 4));
}

TEST_F(TweenTest, FastRotationTakesTheShortestWay) {
    DORotate(t, Vector3(0, 270, 0), 1.0f).SetEase(Ease::Linear);
    world.Frames(30);
    // 270 degrees is the same heading as -90, so halfway is -45. DeltaAngle is needed because
    // Euler angles may report that as 315.
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, t.eulerAngles().y), -45.0f, 0.05f);
    world.Frames(30);
    EXPECT_LT(Quaternion::Angle(t.rotation(), Quaternion::Euler(0, 270, 0)), 0.05f);
}

TEST_F(TweenTest, BeyondThreeSixtyRotationSpinsFullTurns) {
    // Start and end are the same orientation here, so a shortest-way rotation would not move at
    // all; the 180 degrees halfway prove the full turn.
    DOLocalRotate(t, Vector3(0, 360, 0), 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    world.Frames(30);
    EXPECT_NEAR(t.localEulerAngles().y, 180.0f, 0.05f);
    world.Frames(30);
    EXPECT_LT(Quaternion::Angle(t.localRotation(), Quaternion::identity), 0.05f);
}

TEST_F(TweenTest, ScalesUniformOrAlongOneAxis) {
    DOScale(t, 3.0f, 0.5f);
    Entity& other = world.CreateEntity("Other");
    DOScaleY(other.transform(), 0.25f, 0.5f);
    world.Seconds(0.5f);
    ExpectNear(t.localScale(), Vector3(3, 3, 3));
    ExpectNear(other.transform().localScale(), Vector3(1, 0.25f, 1));
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthFadesAndReturnsToTheStart) {
    Random::InitState(7);
    t.SetLocalPosition(Vector3(1, 2, 3));
    DOShakePosition(t, 1.0f, Vector3(0.5f, 0.5f, 0.0f), 20, 90.0f);
    float early = 0.0f, late = 0.0f;
    // Stops at frame 59, because the 60th ends the shake and is checked separately below. The
    // largest offset of frames 1 to 19 goes to early, that of the rest to late, so the fade shows
    // as late < early.
    for (int frame = 1; frame < 60; ++frame) {
        world.Frames(1);
        const Vector3 offset = t.localPosition() - Vector3(1, 2, 3);
        EXPECT_LE(std::abs(offset.x), 0.5f + 1e-4f);
        EXPECT_LE(std::abs(offset.y), 0.5f + 1e-4f);
        EXPECT_FLOAT_EQ(offset.z, 0.0f); // no strength on z
        (frame < 20 ? early : late) = std::max(frame < 20 ? early : late, offset.magnitude());
    }
    world.Frames(1);
    ExpectNear(t.localPosition(), Vector3(1, 2, 3));
    EXPECT_GT(early, 0.1f);
    EXPECT_LT(late, early);
}

TEST_F(TweenTest, ShakeIsRepeatableForOneSeed) {
    auto run = [&] {
        // The generator is shared, so the seed is set again before each run creates its shake.
        Random::InitState(42);
        t.SetLocalPosition(Vector3::zero);
        DOShakePosition(t, 0.5f, 1.0f);
        world.Frames(7);
        const Vector3 p = t.localPosition();
        // Seven frames leave the 0.5 s shake unfinished; left alive, it would keep moving t during
        // the second run.
        DOKill(t);
        return p;
    };
    const Vector3 first = run();
    EXPECT_GT(first.magnitude(), 0.0f);
    ExpectNear(run(), first, 0.0f);
}

// ---- fades through the graphic adapter ------------------------------------------------------

struct FieldGraphic : Component {
    // The colour is a plain public field. Its channels all differ, so a fade that touched or mixed
    // up red, green or blue would show.
    Color color = Color(0.2f, 0.4f, 0.6f, 1.0f);
};

// Offers its colour only through color() and SetColor, the other shape DOFade has to handle.
// Writes counts the setter calls, to prove that the tween goes through it.
class AccessorGraphic : public Component {
    Color _color = Color::white;

public:
    int   Writes = 0;
    Color color() const { return _color; }
    void  SetColor(const Color& c) {
        _color = c;
        ++Writes;
    }
};

TEST_F(TweenTest, FadeChangesOnlyAlphaOfAnyColouredGraphic) {
    FieldGraphic&    field    = box.AddComponent<FieldGraphic>();
    AccessorGraphic& accessor = box.AddComponent<AccessorGraphic>();
    DOFade(field, 0.0f, 0.5f).SetEase(Ease::Linear);
    DOFade(accessor, 0.25f, 0.5f);
    world.Frames(15);
    EXPECT_NEAR(field.color.a, 0.5f, 1e-3f);
    world.Frames(15);
    EXPECT_TRUE(field.color == Color(0.2f, 0.4f, 0.6f, 0.0f));
    EXPECT_TRUE(accessor.color() == Color(1, 1, 1, 0.25f));
    EXPECT_GT(accessor.Writes, 0); // went through the setter
}

TEST_F(TweenTest, FadeThroughGetterAndSetterEndsWithItsOwner) {
    Color c = Color::red;
    DOFade(box, [&] { return c; }, [&](const Color& v) { c = v; }, 0.0f, 1.0f).SetEase(Ease::Linear);
    world.Frames(30);
    EXPECT_NEAR(c.a, 0.5f, 1e-3f);
    world.Destroy(box);
    world.Frames(1); // the owner is still there until the end of this frame
    // Read only after the frame in which the owner goes, since the tween may still write during
    // that frame.
    const float frozen = c.a;
    world.Frames(60);
    EXPECT_FLOAT_EQ(c.a, frozen);
}

TEST_F(TweenTest, DOColorAndKillByGraphic) {
    FieldGraphic& g = box.AddComponent<FieldGraphic>();
    DOColor(g, Color::black, 0.5f);
    // No frame has run since DOColor, so black can only come from the completing kill, which finds
    // the tween by the graphic's address.
    EXPECT_EQ(Tweens::Kill(&g, true), 1);
    EXPECT_TRUE(g.color == Color::black);
}

// ---- pool -----------------------------------------------------------------------------------

TEST_F(TweenTest, SlotsAreReusedInSteadyState) {
    for (int round = 0; round < 5; ++round) {
        // The 0.05 s tweens are over well within the 0.1 s that follow, so each round gives back
        // its 20 slots. After 100 tweens the pool must still hold 20; it would grow if finished
        // slots were not reused.
        for (int i = 0; i < 20; ++i) DOMoveX(t, static_cast<float>(i), 0.05f);
        world.Seconds(0.1f);
    }
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_EQ(Tweens::Runner().PoolSize(), 20u);
}

} // namespace
