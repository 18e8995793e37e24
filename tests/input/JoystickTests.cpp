/*
 * Drives an on-screen stick with fed fingers and checks the axes it yields. The fixture builds a
 * canvas with a steering area, and the Joystick on that area shows its background where the finger
 * lands. The finger's offset from that point, divided by the radius, becomes the Horizontal and
 * Vertical values, which join the keyboard's in the same sum. A finger is fed first and a frame is
 * run before the result is read.
 */
#include <gtest/gtest.h>

#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputFeed.hpp"
#include "engine/input/Joystick.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

using namespace engine;

namespace {

// The lower 40 % of the screen steers; the background is 300 units wide (150 px at 540 x 960), so
// the radius is 75 px. A pause button sits inside the area.
class JoystickScene : public testing::Test {
protected:
    // Members are built in the order they are declared, and each Make call needs the world and its
    // parent, so world, canvas, area, background and handle must keep this order.
    World          world;
    Canvas&        canvas = world.CreateEntity("Hud").AddComponent<Canvas>();
    // With no size delta the rect is just its anchors: the full width and the lowest 384 of 960
    // px.
    RectTransform& area   = Make("Area", canvas, [](RectTransform& r) { r.SetAnchors({0, 0}, {1, 0.4f}); r.SetSizeDelta({0, 0}); });
    RectTransform& background = Make("Background", area, [](RectTransform& r) { r.SetSizeDelta({300, 300}); });
    RectTransform& handle     = Make("Handle", background, [](RectTransform& r) { r.SetSizeDelta({120, 120}); });
    RectTransform& pause      = Make("Pause", area, [](RectTransform& r) {
        r.Place({1, 0}, {-20, 20}, {100, 100});
    });
    Joystick*      stick      = nullptr;
    int            pauses     = 0;

    // The parent is taken as a Component so that both the Canvas and a RectTransform will do.
    template <class Fn> RectTransform& Make(const char* name, Component& parent, Fn setup) {
        RectTransform& r = world.CreateEntity(name, &parent.transform()).AddComponent<RectTransform>();
        setup(r);
        return r;
    }

    void SetUp() override {
        background.entity().AddComponent<Image>();
        handle.entity().AddComponent<Image>();
        pause.entity().AddComponent<Image>();
        pause.entity().AddComponent<Button>().OnClick.Subscribe([this] { ++pauses; });
        stick = &area.entity().AddComponent<Joystick>(&background, &handle);
    }

    Vector2 Handle() const { return Vector2(handle.position().x, handle.position().y); }
};

} // namespace

TEST_F(JoystickScene, AppearsUnderTheFingerAndSteersTheAxes) {
    EXPECT_FALSE(background.entity().activeSelf()); // hidden while idle
    InputFeed::FingerDown(0, {200, 150});
    world.Frames(1);
    EXPECT_TRUE(background.entity().activeSelf());
    EXPECT_EQ(Vector2(background.position().x, background.position().y), Vector2(200, 150));
    // The stick is centred on the finger, so touching down steers nowhere until the finger moves.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);

    // Offsets count from the touch-down point (200, 150), not from the previous case: 37.5 px over
    // the radius of 75 gives 0.5. In the 100 px case the handle stops at 75 px, which is 45 across
    // and 60 up.
    const struct { Vector2 finger; float h, v; Vector2 handleAt; } cases[] = {
        {{200 + 37.5f, 150}, 0.5f, 0.0f, {237.5f, 150}},
        {{200, 150 - 75}, 0.0f, -1.0f, {200, 75}},
        {{200 + 300, 150}, 1.0f, 0.0f, {275, 150}},          // beyond the radius: clamped to length 1
        {{200 + 60, 150 + 80}, 0.6f, 0.8f, {245, 210}},       // 100 px away: the unit direction
        {{200 + 5, 150 + 3}, 0.0f, 0.0f, {200, 150}},         // inside the dead zone (0.1 x 75 px)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "finger " << c.finger.x << ", " << c.finger.y);
        InputFeed::FingerMove(0, c.finger);
        world.Frames(1);
        EXPECT_NEAR(Input::GetAxis("Horizontal"), c.h, 1e-4f);
        EXPECT_NEAR(Input::GetAxis("Vertical"), c.v, 1e-4f);
        // Inside the dead zone the handle goes back to the centre as well, so what is drawn agrees
        // with the axes.
        EXPECT_EQ(Handle(), c.handleAt);
    }

    InputFeed::FingerUp(0, {200, 150});
    world.Frames(1);
    EXPECT_FALSE(stick->isHeld());
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_FALSE(background.entity().activeSelf());
}

TEST_F(JoystickScene, IgnoresFingersOutsideItsAreaOverButtonsAndAfterTheFirst) {
    InputFeed::FingerDown(0, {270, 800}); // above the area
    world.Frames(1);
    EXPECT_FALSE(stick->isHeld());
    InputFeed::FingerUp(0, {270, 800});
    world.Frames(1);

    const Vector2 onPause = pause.GetScreenRect().center();
    // This point is inside the steering area, but the button over it takes the finger.
    InputFeed::FingerDown(1, onPause);
    world.Frames(1);
    EXPECT_FALSE(stick->isHeld());
    // A slip of 5 px does not cost the button its tap, which is counted when the finger lifts
    // below.
    InputFeed::FingerMove(1, onPause + Vector2(-5, 0));
    InputFeed::FingerDown(2, {100, 100}); // a second finger steers
    world.Frames(1);
    EXPECT_TRUE(stick->isHeld());
    EXPECT_EQ(stick->fingerId(), 2);
    InputFeed::FingerUp(1, onPause + Vector2(-5, 0));
    world.Frames(1);
    EXPECT_EQ(pauses, 1); // the button got its own tap

    InputFeed::FingerDown(3, {300, 100}); // a third finger does not take over
    // One radius to the right of where finger 2 came down gives a full 1, measured from its own
    // start and not from finger 3.
    InputFeed::FingerMove(2, {100 + 75, 100});
    world.Frames(1);
    EXPECT_EQ(stick->fingerId(), 2);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 1.0f, 1e-4f);
}

TEST_F(JoystickScene, AddsToTheKeyboardAndStopsWhenDisabled) {
    InputFeed::FingerDown(0, {200, 150});
    world.Frames(1);
    InputFeed::FingerMove(0, {200 - 37.5f, 150});
    InputFeed::SetKey(Key::A, true);
    world.Frames(1);
    // The stick's -0.5 and the key's -1 make -1.5, cut to -1. Once the key is up the stick's share
    // shows alone.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.0f);
    InputFeed::SetKey(Key::A, false);
    world.Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.5f);

    // The finger is never lifted: switching off the canvas above the stick is enough to make it
    // let go and stop steering.
    canvas.entity().SetActive(false);
    world.Frames(1);
    EXPECT_FALSE(stick->isHeld());
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}
