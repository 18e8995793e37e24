/*
 * Plays tween sequences in a simulated World and checks what moved and which callbacks ran. The
 * fixture owns the world, one box and a list of names; callbacks made by Note append to that list,
 * so its content shows both which of them fired and in what order. Tests build a sequence, advance
 * time with Seconds, Frames or Frame, and compare positions and the list at points along the
 * timeline. Large single frames check that order does not depend on the frame rate. The later
 * tests cover ownership: killing, linking, destroyed targets, reused slots and refused calls.
 */
#include "engine/core/Entity.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/TransformTweens.hpp"
#include "engine/tween/Tweens.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace engine;
using Calls = std::vector<std::string>;

class SequenceTest : public ::testing::Test {
protected:
    World      world;
    // Refers into `world`, and `t` into `box`, so the order of these declarations must stay.
    Entity&    box = world.CreateEntity("Box");
    Transform& t   = box.transform();
    Calls      calls;

    // Returns a callback that keeps its own copy of the name but points back to the fixture, so it
    // may only fire while the test is alive.
    std::function<void()> Note(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
    // Two linear moves of 0.5 s and a callback between them, each noting its start and completion.
    engine::Sequence Story() {
        return Tweens::Sequence()
            .OnStart(Note("seq start"))
            .OnComplete(Note("seq complete"))
            .Append(DOMoveX(t, 1.0f, 0.5f).SetEase(Ease::Linear).OnStart(Note("a start")).OnComplete(Note("a complete")))
            .AppendCallback(Note("callback"))
            .Append(DOMoveY(t, 1.0f, 0.5f).SetEase(Ease::Linear).OnStart(Note("b start")).OnComplete(Note("b complete")));
    }
};

const Calls kStory = {"seq start", "a start", "a complete", "callback", "b start", "b complete", "seq complete"};

TEST_F(SequenceTest, CallbacksFireInTimelineOrder) {
    // The returned handle is dropped on purpose: the sequence plays without anyone holding it.
    Story();
    world.Seconds(0.25f);
    EXPECT_EQ(calls, (Calls{"seq start", "a start"}));
    world.Seconds(1.0f);
    EXPECT_EQ(calls, kStory);
}

TEST_F(SequenceTest, CallbackOrderHoldsWhenOneFramePassesEverything) {
    // Switches to unscaled time, so the single long frame below covers the whole second of the
    // story.
    Story().SetUpdate(true);
    world.Frame(5.0f); // unscaled time is not clamped
    EXPECT_EQ(calls, kStory);
    EXPECT_NEAR(t.position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(t.position().y, 1.0f, 1e-5f);
}

TEST_F(SequenceTest, AppendJoinInsertAndIntervalsLayOutTheTimeline) {
    engine::Sequence s = Tweens::Sequence()
                             .Append(DOMoveX(t, 1.0f, 1.0f))    // 0..1
                             .Join(DOMoveY(t, 1.0f, 0.5f))      // 0..0.5
                             .AppendInterval(0.25f)             // 1..1.25
                             .Append(DOMoveZ(t, 1.0f, 1.0f))    // 1.25..2.25
                             .Insert(3.0f, DOScale(t, 2.0f, 0.5f)) // 3..3.5
                             .PrependInterval(0.5f);            // everything 0.5 later
    // The last end counts, not the sum of the parts: the scale ends at 3.5, and the prepended
    // interval moves that to 4.
    EXPECT_FLOAT_EQ(s.Duration(), 4.0f);
    world.Seconds(1.5f);
    EXPECT_NEAR(t.position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(t.position().y, 1.0f, 1e-4f);
    EXPECT_NEAR(t.position().z, 0.0f, 1e-4f); // still in the interval
    // Now at 3.5 s: the z move, shifted to 1.75..2.75, is over, and the scale is just about to
    // begin.
    world.Seconds(2.0f);
    EXPECT_NEAR(t.position().z, 1.0f, 1e-4f);
    EXPECT_NEAR(t.localScale().x, 1.0f, 1e-4f); // the scale starts at 3.5
}

TEST_F(SequenceTest, ChainedMovesOfOneTargetStartWhereThePreviousEnded) {
    Tweens::Sequence()
        .Append(DOMove(t, Vector3(2, 0, 0), 0.5f))
        .Append(DOMove(t, Vector3(2, 3, 0), 0.5f).SetEase(Ease::Linear)) // reads its start when reached
        .Append(DOMoveX(t, 5.0f, 0.5f).SetRelative());
    world.Seconds(0.75f);
    // Had the second move read its start when it was built, x would run from 0 to 2 and be near 1
    // here.
    EXPECT_NEAR(t.position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(t.position().y, 1.5f, 1e-2f);
    world.Seconds(0.75f);
    // The relative move adds 5 to the 2 it finds when reached.
    EXPECT_NEAR(t.position().x, 7.0f, 1e-4f);
    EXPECT_NEAR(t.position().y, 3.0f, 1e-4f);
}

TEST_F(SequenceTest, InsertedCallbacksAtTheStartAndTheEndFire) {
    Tweens::Sequence().InsertCallback(0.0f, Note("at 0")).AppendInterval(0.5f).AppendCallback(Note("at end"));
    world.Frames(1);
    EXPECT_EQ(calls, Calls{"at 0"});
    world.Seconds(0.5f);
    EXPECT_EQ(calls, (Calls{"at 0", "at end"}));
}

TEST_F(SequenceTest, ItemsInsertedEarlierInTimePlayFirstEvenInOneFrame) {
    Tweens::Sequence()
        .AppendInterval(0.5f)
        .Append(DOMoveX(t, 5.0f, 0.5f)) // 0.5..1, from wherever x is when reached
        .AppendCallback(Note("late"))
        .Insert(0.0f, DOMoveX(t, 2.0f, 0.25f))
        .InsertCallback(0.1f, Note("early"))
        .SetUpdate(true);
    // One frame spans everything, so only the order of play decides the result. Played in the
    // order they were added, the inserted move would come last and leave x at 2.
    world.Frame(3.0f);
    EXPECT_EQ(calls, (Calls{"early", "late"}));
    EXPECT_NEAR(t.position().x, 5.0f, 1e-5f);
}

TEST_F(SequenceTest, KillingTheSequenceFromItsOwnCallbackStopsItAtOnce) {
    // Declared before it is assigned because the callback captures it by reference; by the time
    // the callback runs it holds the finished sequence.
    engine::Sequence s;
    s = Tweens::Sequence()
            .AppendCallback([&] { s.Kill(); })
            .Append(DOMoveX(t, 1.0f, 0.1f))
            .AppendCallback(Note("after"))
            .SetUpdate(true);
    // The frame is long enough for the whole timeline, so the kill has to stop the items still due
    // within the same frame.
    world.Frame(1.0f);
    EXPECT_TRUE(calls.empty());
    EXPECT_FLOAT_EQ(t.position().x, 0.0f);
}

TEST_F(SequenceTest, RestartLoopsReplayTheTimelineFromItsStartValues) {
    int callbacks = 0;
    Tweens::Sequence()
        .Append(DOMoveX(t, 4.0f, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++callbacks; })
        .SetLoops(3, LoopType::Restart);
    world.Seconds(0.75f);
    // 0.75 s is halfway through the second loop, which must start from 0 again: half of 4 is 2.
    EXPECT_NEAR(t.position().x, 2.0f, 1e-3f);
    world.Seconds(1.0f);
    EXPECT_NEAR(t.position().x, 4.0f, 1e-4f);
    // The callback at the very end of the timeline fires once per loop, the last one included.
    EXPECT_EQ(callbacks, 3);
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackToTheStart) {
    Tweens::Sequence()
        .Append(DOMoveX(t, 4.0f, 0.5f).SetEase(Ease::Linear))
        .Append(DOMoveY(t, 2.0f, 0.5f).SetEase(Ease::Linear))
        .AppendCallback(Note("end"))
        .InsertCallback(0.5f, Note("middle"))
        .SetLoops(2, LoopType::Yoyo);
    // 1.25 s is 0.25 s into the way back, which is point 0.75 on the timeline, in the middle of
    // the y move.
    world.Seconds(1.25f); // a quarter of the way back: y halfway down, x untouched
    EXPECT_NEAR(t.position().x, 4.0f, 1e-3f);
    EXPECT_NEAR(t.position().y, 1.0f, 1e-2f);
    world.Seconds(0.75f);
    EXPECT_NEAR(t.position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(t.position().y, 0.0f, 1e-4f);
    // "end" sits on the turning point and is noted once, not once per direction.
    EXPECT_EQ(calls, (Calls{"middle", "end", "middle"})); // the way back passes the middle again
}

TEST_F(SequenceTest, KillWithCompleteSetsEveryChildToItsEndAndSkipsInnerCallbacks) {
    engine::Sequence s = Story();
    world.Frames(3);
    s.Kill(true);
    EXPECT_NEAR(t.position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(t.position().y, 1.0f, 1e-5f);
    // Only the sequence's own completion is reported; the missing "a complete", "callback" and
    // both "b" entries show that the jump to the end skips the children's callbacks.
    EXPECT_EQ(calls, (Calls{"seq start", "a start", "seq complete"}));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, NestedSequencesPlayInsideTheirParent) {
    // Built alone first, then handed to the parent, which plays it from 0.5 to 1.0; its callback
    // is therefore due at 1.0 and not at 0.5.
    engine::Sequence inner = Tweens::Sequence().Append(DOMoveX(t, 1.0f, 0.5f)).AppendCallback(Note("inner"));
    Tweens::Sequence().AppendInterval(0.5f).Append(inner).Append(DOMoveY(t, 1.0f, 0.5f)).OnComplete(Note("outer"));
    world.Seconds(0.75f);
    EXPECT_TRUE(calls.empty());
    // Brings the total to 1.55 s, just past the end at 1.5.
    world.Seconds(0.8f);
    EXPECT_EQ(calls, (Calls{"inner", "outer"}));
    EXPECT_NEAR(t.position().y, 1.0f, 1e-4f);
}

TEST_F(SequenceTest, AChildWhoseTargetIsDestroyedIsSkippedWhileTheRestPlays) {
    Entity& doomed = world.CreateEntity("Doomed");
    Tweens::Sequence()
        .Append(DOMoveX(doomed.transform(), 1.0f, 0.5f))
        .Append(DOMoveX(t, 1.0f, 0.5f))
        .OnComplete(Note("done"));
    world.Frames(2);
    // Happens two frames in, while the first move is still playing. `doomed` dangles from here on
    // and must not be used again.
    world.Destroy(doomed);
    world.Seconds(1.0f);
    EXPECT_NEAR(t.position().x, 1.0f, 1e-4f);
    EXPECT_EQ(calls, Calls{"done"});
}

TEST_F(SequenceTest, LinkedSequenceEndsQuietlyWithItsObject) {
    Tweens::Sequence().Append(DOMoveX(t, 1.0f, 0.5f)).OnComplete(Note("done")).OnKill(Note("kill")).SetLink(box);
    world.Frames(2);
    world.Destroy(box);
    world.Seconds(1.0f);
    // An end through the link is silent: neither the completion nor the kill callback runs.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, AKilledSequenceFreesItsChildrenOnce) {
    engine::Sequence s = Tweens::Sequence().Append(DOMoveX(t, 1.0f, 1.0f)).Append(DOMoveY(t, 1.0f, 1.0f));
    s.Kill();
    // Gives the runner a frame to clear away what was killed.
    world.Frames(1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    DOMoveX(t, 3.0f, 0.5f);
    DOMoveY(t, 3.0f, 0.5f);
    DOMoveZ(t, 3.0f, 0.5f);
    EXPECT_EQ(Tweens::ActiveCount(), 3);
    world.Seconds(0.5f);
    // All three moves must arrive, 3 + 3 + 3. If a child's slot had been freed twice, two of the
    // new tweens could share it and one move would be lost.
    EXPECT_NEAR(t.position().x + t.position().y + t.position().z, 9.0f, 1e-4f);
    // The killed sequence and its two children took three slots, and the three new moves reuse
    // them without the pool growing.
    EXPECT_EQ(Tweens::Runner().PoolSize(), 3u);
}

TEST_F(SequenceTest, MisuseIsRefusedClearly) {
    TweenHandle      move  = DOMoveX(t, 1.0f, 0.5f);
    // From here on `move` belongs to `first`, which the refusals below build on.
    engine::Sequence first = Tweens::Sequence().Append(move);
    EXPECT_THROW(Tweens::Sequence().Append(move), std::logic_error);     // already in a sequence
    EXPECT_THROW(first.Append(first), std::logic_error);                  // itself
    EXPECT_THROW(move.SetLoops(2), std::logic_error);                     // timing belongs to the sequence
    // One frame starts the sequence, after which its timeline can no longer be extended.
    world.Frames(1);
    EXPECT_THROW(first.Append(DOMoveY(t, 1.0f, 0.5f)), std::logic_error); // already started
    TweenHandle running = DOMoveZ(t, 1.0f, 0.5f);
    world.Frames(1);
    EXPECT_THROW(Tweens::Sequence().Append(running), std::logic_error);   // already started
}

TEST_F(SequenceTest, ChildrenFollowTheirSequenceAndIgnoreTheirOwnControls) {
    TweenHandle move = DOMoveX(t, 1.0f, 0.5f);
    Tweens::Sequence().Append(move);
    // Drops earlier messages, so the check below can only match what Pause and Kill log.
    Log::ClearCaptured();
    move.Pause();
    move.Kill();
    EXPECT_TRUE(Log::Contains("inside a sequence"));
    world.Seconds(0.5f);
    // Arriving on time shows that both calls were ignored, not just logged.
    EXPECT_NEAR(t.position().x, 1.0f, 1e-4f);
}

TEST_F(SequenceTest, AnEndlessChildPlaysOnce) {
    // Endless loops would leave the sequence without a length, so the child counts as one pass and
    // the callback is due at 0.5 s.
    Tweens::Sequence().Append(DOMoveX(t, 1.0f, 0.5f).SetLoops(-1)).AppendCallback(Note("after"));
    world.Seconds(0.6f);
    EXPECT_EQ(calls, Calls{"after"});
}

TEST_F(SequenceTest, DelayedCallWaitsOnScaledOrRealTime) {
    Tweens::DelayedCall(0.5f, Note("scaled"));
    Tweens::DelayedCall(0.5f, Note("real"), true);
    // Stops scaled time only, so just the call that asked for real time can come due.
    Time::SetTimeScale(0.0f);
    world.Seconds(0.6f);
    EXPECT_EQ(calls, Calls{"real"});
    Time::SetTimeScale(1.0f);
    // The scaled call made no progress while the scale was 0, so it needs its full 0.5 s from
    // here.
    world.Seconds(0.6f);
    EXPECT_EQ(calls, (Calls{"real", "scaled"}));
}

TEST_F(SequenceTest, RestartedSequenceReplaysFromTheStart) {
    engine::Sequence s = Tweens::Sequence()
                             .Append(DOMoveX(t, 2.0f, 0.5f).SetEase(Ease::Linear))
                             .AppendCallback(Note("end"))
                             .SetAutoKill(false);
    // Runs past the end; SetAutoKill(false) keeps the finished sequence, so the handle can still
    // restart it.
    world.Seconds(0.6f);
    s.Restart();
    // Checked before another frame runs: Restart itself puts the start value back.
    EXPECT_NEAR(t.position().x, 0.0f, 1e-4f);
    world.Seconds(0.25f);
    EXPECT_NEAR(t.position().x, 1.0f, 1e-3f);
    // 0.55 s after the restart, so the end is passed a second time.
    world.Seconds(0.3f);
    EXPECT_EQ(calls, (Calls{"end", "end"}));
}

} // namespace
