/*
 * Feeds finger events to a canvas with one button and checks which clicks, tints and draw items
 * come of them. InputFeed takes an event, then a frame of the World or a call of UIInput::Process
 * turns it into a press or a click, and the button's OnClick handler raises the fixture's counter.
 * One of the two must therefore run between feeding an event and checking its effect.
 */
#include <gtest/gtest.h>

#include "UiKit.hpp"
#include "engine/core/Component.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputState.hpp"
#include "engine/ui/UI.hpp"
#include "engine/ui/UIInput.hpp"

using namespace engine;
using namespace uikit;

namespace {

// A window with one button in the middle, counting its clicks.
class ButtonScene : public testing::Test {
protected:
    World   world;
    Canvas& canvas = MakeCanvas(world);
    Button& button = MakeButton(world, "Start", canvas, {0, 0}, {400, 200});
    int     clicks = 0;

    void SetUp() override { button.OnClick.Subscribe([this] { ++clicks; }); }
    Vector2 inside() const { return Centre(button.rectTransform()); }
    // The button's top edge is 100 units above its centre, so 300 pixels clears it while a unit is
    // under 3 pixels. No graphic lies there.
    Vector2 outside() const { return inside() + Vector2(0, 300); }
};

} // namespace

TEST_F(ButtonScene, ATapClicksOnceWhenTheFingerLifts) {
    InputFeed::FingerDown(0, inside());
    world.Frames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(button.isPressed());
    InputFeed::FingerUp(0, inside());
    world.Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.isPressed());
    world.Frames(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonScene, HoldingDoesNotClickUntilReleaseAndShowsThePressedTint) {
    InputFeed::FingerDown(0, inside());
    world.Seconds(2.0f);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button.targetGraphic()->tint(), button.pressedColor());
    InputFeed::FingerUp(0, inside());
    world.Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.targetGraphic()->tint(), button.normalColor());
}

// Both events arrive before a frame has run. The first frame reports the touch as Began and the
// lift is not lost: the click has been counted by the end of the second.
TEST_F(ButtonScene, DownAndUpBetweenTwoFramesStillClicks) {
    InputFeed::FingerDown(0, inside());
    InputFeed::FingerUp(0, inside());
    world.Frames(1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Began);
    world.Frames(1);
    EXPECT_EQ(clicks, 1);
}

// Where the touch began decides who may get the click, and where it lifts decides whether it
// comes. Leaving the button in between does not end the press, so sliding off and back still
// clicks. The cases share one fixture, hence the counter's reset, and each step has its own frame
// so that each position is seen.
TEST_F(ButtonScene, OnlyATouchThatBeginsAndEndsOverTheButtonClicks) {
    struct Step { InputState::EventKind kind; bool over; };
    using K = InputState::EventKind;
    const struct { const char* name; std::vector<Step> steps; int clicks; } cases[] = {
        {"tap", {{K::Down, true}, {K::Up, true}}, 1},
        {"slide off and lift outside", {{K::Down, true}, {K::Move, false}, {K::Up, false}}, 0},
        {"slide off and back", {{K::Down, true}, {K::Move, false}, {K::Move, true}, {K::Up, true}}, 1},
        {"begin outside, lift over it", {{K::Down, false}, {K::Move, true}, {K::Up, true}}, 0},
        {"cancelled", {{K::Down, true}, {K::Cancel, true}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        for (const Step& step : c.steps) {
            const Vector2 at = step.over ? inside() : outside();
            if (step.kind == K::Down) InputFeed::FingerDown(3, at);
            if (step.kind == K::Move) InputFeed::FingerMove(3, at);
            if (step.kind == K::Up) InputFeed::FingerUp(3, at);
            if (step.kind == K::Cancel) InputFeed::FingerCancel(3);
            world.Frames(1);
        }
        world.Frames(1);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_FALSE(button.isPressed());
    }
}

TEST_F(ButtonScene, NonInteractableButtonsAndGroupsDoNotClick) {
    button.SetInteractable(false);
    Tap(world, inside());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button.targetGraphic()->tint(), button.disabledColor());

    button.SetInteractable(true);
    auto& group = canvas.entity().AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    Tap(world, inside());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button.targetGraphic()->tint(), button.disabledColor());

    group.SetInteractable(true);
    Tap(world, inside());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.targetGraphic()->tint(), button.normalColor());

    // Pressing a button and then turning it off cancels the click.
    InputFeed::FingerDown(0, inside());
    world.Frames(1);
    // The press was already accepted, so the button's state has to count again when the finger
    // lifts.
    button.SetInteractable(false);
    InputFeed::FingerUp(0, inside());
    world.Frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonScene, WhatLiesOnTopTakesTheTap) {
    // Made after the button under the same canvas, the image lies above it. It has no button of
    // its own, so it swallows the tap, half transparent or not.
    Image& overlay = MakeImage(world, "Dim", canvas, {0, 0}, {1080, 1920}, Color(0, 0, 0, 0.5f));
    Tap(world, inside());
    EXPECT_EQ(clicks, 0);

    overlay.SetRaycastTarget(false);
    Tap(world, inside());
    EXPECT_EQ(clicks, 1);

    // Made a target again, so that the group alone is what lets the next tap through.
    overlay.SetRaycastTarget(true);
    overlay.entity().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    Tap(world, inside());
    EXPECT_EQ(clicks, 2);

    // Of two overlapping buttons the later sibling is on top.
    int     upperClicks = 0;
    Button& upper       = MakeButton(world, "Upper", canvas, {100, 0}, {400, 200});
    upper.OnClick.Subscribe([&] { ++upperClicks; });
    // The first button spans -200 to 200 units from the centre and the upper one -100 to 300, so
    // 60 pixels to the right is inside both, at half a pixel per unit as well as at one.
    Tap(world, inside() + Vector2(60, 0));
    EXPECT_EQ(upperClicks, 1);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonScene, CanvasesStackBySortingOrderAndDisabledOnesAreSkipped) {
    Canvas& popup     = MakeCanvas(world, "Popup", 5);
    int     popClicks = 0;
    MakeButton(world, "Ok", popup, {0, 0}, {200, 200}).OnClick.Subscribe([&] { ++popClicks; });
    canvas.SetSortingOrder(10); // now the first canvas is on top
    Tap(world, inside());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(popClicks, 0);

    // Disabling the canvas component is enough to take it out of hit testing; its entity stays
    // active.
    canvas.SetEnabled(false);
    Tap(world, inside());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(popClicks, 1);

    popup.entity().SetActive(false);
    Tap(world, inside());
    EXPECT_EQ(popClicks, 1);
    EXPECT_EQ(UI::Raycast(inside()), nullptr);
}

TEST_F(ButtonScene, AClickHandlerMayCloseItsOwnWindow) {
    // This handler switches off the button's own canvas while the click is still being handed out.
    // The click must count once, and the button must work again after the canvas returns.
    button.OnClick.Subscribe([this] { canvas.entity().SetActive(false); });
    Tap(world, inside());
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(canvas.entity().activeInHierarchy());
    canvas.entity().SetActive(true);
    Tap(world, inside());
    EXPECT_EQ(clicks, 2);
}

namespace {
// Records, in its Update, how many clicks had happened by then.
class ClickWatcher : public Component {
public:
    // Must be set before the first frame, since Update reads through it.
    int* Clicks  = nullptr;
    // No count can be -1, so this value means that Update has not run yet.
    int  SeenAtUpdate = -1;

protected:
    void Update() override { SeenAtUpdate = *Clicks; }
};
} // namespace

// Process called ahead of the frame raises the click first, so Update sees 1, and the frame does
// not count it again. In the second half the frame handles the lift after its Updates: the counter
// reaches 2 while the watcher still holds 1.
TEST_F(ButtonScene, ThePlatformProcessesTapsBeforeTheFrameRuns) {
    auto& watcher  = world.CreateEntity("Watcher").AddComponent<ClickWatcher>();
    watcher.Clicks = &clicks;
    InputFeed::FingerDown(0, inside());
    UIInput::Process();
    world.Frames(1);
    InputFeed::FingerUp(0, inside());
    UIInput::Process();
    EXPECT_EQ(clicks, 1); // before the frame: its Updates see the click
    world.Frames(1);
    EXPECT_EQ(watcher.SeenAtUpdate, 1);
    EXPECT_EQ(clicks, 1);

    // Without the platform the world processes them itself, after the Updates.
    InputFeed::FingerDown(0, inside());
    world.Frames(1);
    InputFeed::FingerUp(0, inside());
    world.Frames(1);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(watcher.SeenAtUpdate, 1);
}

TEST_F(ButtonScene, PointerOverUIFollowsEachFinger) {
    InputFeed::FingerDown(0, inside());
    InputFeed::FingerDown(1, outside());
    world.Frames(1);
    EXPECT_TRUE(UI::IsPointerOverUI(0));
    EXPECT_FALSE(UI::IsPointerOverUI(1));
    EXPECT_FALSE(UI::IsPointerOverUI(7)); // no such finger
    // The answer changes without another frame, although finger 0 is still down.
    button.targetGraphic()->SetRaycastTarget(false);
    EXPECT_FALSE(UI::IsPointerOverUI(0));
}

TEST_F(ButtonScene, VisibleButtonsInDrawOrder) {
    Button& second = MakeButton(world, "Second", canvas, {0, -400}, {200, 100});
    // Its centre is 3000 units to the right on a canvas that reaches 540 units each way, so it is
    // left out though it is active.
    Button& off    = MakeButton(world, "OffScreen", canvas, {3000, 0}, {200, 100});
    Button& hidden = MakeButton(world, "Hidden", canvas, {0, 400}, {200, 100});
    hidden.entity().SetActive(false);
    Canvas& below = MakeCanvas(world, "Below", -1);
    Button& first = MakeButton(world, "First", below, {0, 0}, {100, 100});
    EXPECT_EQ(UI::VisibleButtons(), (std::vector<Button*>{&first, &button, &second}));
    (void)off;
    below.SetEnabled(false);
    EXPECT_EQ(UI::VisibleButtons(), (std::vector<Button*>{&button, &second}));
}

TEST_F(ButtonScene, DrawListCarriesTintAndGroupAlpha) {
    Image& label = MakeImage(world, "Badge", button, {0, 0}, {50, 50}, Color(1, 0, 0, 0.8f));
    canvas.entity().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    InputFeed::FingerDown(0, inside());
    world.Frames(1);
    std::vector<UIDrawItem> items;
    UI::BuildDrawList(items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Graphic, button.targetGraphic());
    // The group's alpha multiplies both items, 0.8 * 0.5 = 0.4 for the badge, but the pressed tint
    // stays with the button's own graphic and does not reach its child.
    EXPECT_EQ(items[0].Color, button.pressedColor() * Color(1, 1, 1, 0.5f));
    EXPECT_EQ(items[1].Graphic, &label);
    EXPECT_EQ(items[1].Color, Color(1, 0, 0, 0.4f));
    EXPECT_FLOAT_EQ(items[1].PixelsPerUnit, 0.5f);
    EXPECT_EQ(items[1].Color, label.drawColor());
}
