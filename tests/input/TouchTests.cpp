/*
 * Checks how fed finger events become touches with a phase per frame. Events go into InputFeed, or
 * are planned on ScriptedInput for a frame number, and a world frame turns them into what Input
 * shows. Phases runs the frames and notes one finger's phase after each of them. Further tests
 * cover the multi-touch switch, which lets one finger count at a time when off, and the release of
 * everything held.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputFeed.hpp"
#include "engine/input/ScriptedInput.hpp"

using namespace engine;

namespace {

// The phases of one finger over the frames, "-" when it has no touch.
std::vector<std::string> Phases(World& world, int finger, int frames) {
    std::vector<std::string> out;
    // Each round moves the world on by one frame, so a call also uses up frames: whatever the
    // caller feeds next arrives after them.
    for (int i = 0; i < frames; ++i) {
        world.Frames(1);
        // Looked up by finger id, and null when the finger has no touch in this frame.
        const Touch* t = Input::FindTouch(finger);
        if (!t) out.push_back("-");
        else {
            switch (t->Phase) {
            case TouchPhase::Began: out.push_back("began"); break;
            case TouchPhase::Moved: out.push_back("moved"); break;
            case TouchPhase::Stationary: out.push_back("still"); break;
            case TouchPhase::Ended: out.push_back("ended"); break;
            case TouchPhase::Cancelled: out.push_back("cancelled"); break;
            }
        }
    }
    return out;
}

using Strings = std::vector<std::string>;

} // namespace

TEST(TouchPhases, FollowTheFingerFrameByFrame) {
    World world;
    InputFeed::FingerDown(0, {100, 100});
    EXPECT_EQ(Phases(world, 0, 2), (Strings{"began", "still"}));
    InputFeed::FingerMove(0, {110, 130});
    world.Frames(1);
    const Touch& moved = Input::GetTouch(0);
    EXPECT_EQ(moved.Phase, TouchPhase::Moved);
    EXPECT_EQ(moved.Position, Vector2(110, 130));
    // The way moved since the last frame: 110 - 100 and 130 - 100. It is back to zero on the next
    // frame without a move.
    EXPECT_EQ(moved.DeltaPosition, Vector2(10, 30));
    EXPECT_EQ(Phases(world, 0, 1), (Strings{"still"}));
    EXPECT_EQ(Input::GetTouch(0).DeltaPosition, Vector2::zero);
    InputFeed::FingerUp(0, {120, 130});
    // An ended touch is still listed for one frame, so the lift can be seen, and is gone on the
    // one after.
    EXPECT_EQ(Phases(world, 0, 2), (Strings{"ended", "-"}));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(TouchPhases, QuickTapsAndCancelsStillShowEveryPhase) {
    World world;
    InputFeed::FingerDown(0, {1, 1});
    InputFeed::FingerMove(0, {2, 2});
    InputFeed::FingerUp(0, {3, 3});
    InputFeed::FingerDown(0, {4, 4}); // and down again before any frame ran
    // Four events came before a single frame, yet no phase is lost: the first touch begins and
    // ends on separate frames, and the second begins after that. The move has no frame of its own.
    const Strings phases = Phases(world, 0, 4);
    EXPECT_EQ(phases, (Strings{"began", "ended", "began", "still"}));

    InputFeed::FingerCancel(0);
    EXPECT_EQ(Phases(world, 0, 2), (Strings{"cancelled", "-"}));

    // Moves and lifts of unknown fingers are ignored.
    InputFeed::FingerMove(5, {1, 1});
    InputFeed::FingerUp(6, {1, 1});
    world.Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    // GetTouch takes a place in the list and throws past its end, while FindTouch takes a finger
    // id and gives null.
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST(TouchPhases, MovesWhileBeganKeepTheBeganPhaseButTakeThePosition) {
    World world;
    InputFeed::FingerDown(2, {10, 10});
    InputFeed::FingerMove(2, {30, 10});
    world.Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).Position, Vector2(30, 10));
    // Place 0 holds finger 2: a finger's id is not its place in the list.
    EXPECT_EQ(Input::GetTouch(0).FingerId, 2);
}

TEST(MultiTouch, OffMeansOnlyTheFirstFingerCounts) {
    World world;
    EXPECT_TRUE(Input::multiTouchEnabled());
    InputFeed::FingerDown(0, {1, 1});
    InputFeed::FingerDown(1, {2, 2});
    world.Frames(1);
    EXPECT_EQ(Input::touchCount(), 2);
    InputFeed::FingerUp(0, {1, 1});
    InputFeed::FingerUp(1, {2, 2});
    // One frame shows both fingers as ended and the next drops them, so the switch below is turned
    // with no touch left.
    world.Frames(2);

    Input::SetMultiTouchEnabled(false);
    InputFeed::FingerDown(0, {1, 1});
    world.Frames(1);
    InputFeed::FingerDown(1, {2, 2});
    EXPECT_EQ(Phases(world, 1, 1), (Strings{"-"}));
    EXPECT_EQ(Input::touchCount(), 1);

    // The first lifts; the second finger, down all along, still does not count...
    InputFeed::FingerUp(0, {1, 1});
    world.Frames(2);
    InputFeed::FingerMove(1, {5, 5});
    EXPECT_EQ(Phases(world, 1, 1), (Strings{"-"}));
    // ...until it lifts; then a new finger counts again.
    InputFeed::FingerUp(1, {5, 5});
    InputFeed::FingerDown(2, {9, 9});
    // Finger 2 counts on the very next frame, although finger 1 lifted just before it: finger 1
    // was being ignored and so has no ended frame to show.
    EXPECT_EQ(Phases(world, 2, 1), (Strings{"began"}));
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST(MultiTouch, OffAFingerArrivingAsTheOtherLiftsWaitsAFrame) {
    World world;
    Input::SetMultiTouchEnabled(false);
    InputFeed::FingerDown(0, {1, 1});
    world.Frames(2);
    InputFeed::FingerUp(0, {1, 1});
    InputFeed::FingerDown(1, {2, 2});
    // The ended touch of finger 0 still takes up this frame, so finger 1 begins one frame later
    // instead of being ignored for good.
    world.Frames(1);
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);
    EXPECT_EQ(Phases(world, 1, 1), (Strings{"began"}));
}

TEST(InputFeeding, ReleaseAllCancelsFingersAndKeys) {
    World world;
    InputFeed::FingerDown(0, {1, 1});
    InputFeed::SetKey(Key::W, true);
    world.Frames(2);
    EXPECT_TRUE(Input::GetKey(Key::W));
    InputFeed::ReleaseAll();
    world.Frames(1);
    // A finger let go this way is cancelled, not ended, so it need not pass for a tap. The key
    // gets a normal release with its GetKeyUp frame.
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Cancelled);
    EXPECT_FALSE(Input::GetKey(Key::W));
    EXPECT_TRUE(Input::GetKeyUp(Key::W));
}

TEST(ScriptedTouches, ArriveOnTheirFrames) {
    World world;
    world.Frames(3);
    ScriptedInput& script = ScriptedInput::Current();
    const std::uint64_t start = ScriptedInput::NextFrame();
    EXPECT_EQ(start, 4u);
    // Planned from frame 5 with a hold of 3: began on 5, still on 6 and 7, ended on 8. The six
    // frames watched are 4 to 9.
    script.Tap(start + 1, 0, {50, 60}, 3);
    EXPECT_EQ(Phases(world, 0, 6), (Strings{"-", "began", "still", "still", "ended", "-"}));
    EXPECT_TRUE(script.empty());

    // Entries planned for a frame already past arrive with the next one.
    script.PutTouch(2, 4, {1, 1}, TouchPhase::Began);
    EXPECT_EQ(Phases(world, 4, 1), (Strings{"began"}));

    // The 100 px are covered in four steps of 25. After three frames, the touch-down and two
    // moves, the finger is at 50; the sixth frame shows the lift at 100.
    script.Drag(ScriptedInput::NextFrame(), 7, {0, 0}, {100, 0}, 4);
    world.Frames(3);
    EXPECT_EQ(Input::FindTouch(7)->Position, Vector2(50, 0));
    EXPECT_EQ(Input::FindTouch(7)->Phase, TouchPhase::Moved);
    world.Frames(3);
    EXPECT_EQ(Input::FindTouch(7)->Phase, TouchPhase::Ended);
    EXPECT_EQ(Input::FindTouch(7)->Position, Vector2(100, 0));
}
