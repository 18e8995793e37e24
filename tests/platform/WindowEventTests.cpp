// Window, mouse and controller events take the same way as real ones: through SDL's queue.
#include <string>
#include <vector>

#include "DrawnFixture.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/DebugActions.hpp"
#include "engine/platform/DebugPanel.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/FrameLoop.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

using namespace engine;
using platformtest::Drawn;

namespace {

// Writes both kinds of notice into one list, so a test can check the order between focus and pause
// as well as within each. The handlers keep the address of this object, so it must not be copied
// or moved while notices can arrive.
struct NoticeLog {
    std::vector<std::string> Lines;
    NoticeLog() {
        Application::OnFocusChanged().Subscribe([this](bool focused) { Lines.push_back(focused ? "focus" : "blur"); });
        Application::OnPauseChanged().Subscribe([this](bool paused) { Lines.push_back(paused ? "pause" : "resume"); });
    }
};

// The click handler holds a reference to the counter, which must therefore outlive the last click
// on the button.
Button& AddButton(Canvas& canvas, Vector2 position, Vector2 size, int& clicks) {
    Entity& e = World::Current().CreateEntity("Button", &canvas.transform());
    e.AddComponent<Image>(Color::white);
    e.GetComponent<RectTransform>()->Place(Vector2(0.5f, 0.5f), position, size);
    auto& button = e.AddComponent<Button>();
    button.OnClick.Subscribe([&clicks] { ++clicks; });
    return button;
}

} // namespace

TEST_F(Drawn, FocusAndMinimiseRaiseEachNoticeOnceInOrder) {
    NoticeLog log;
    // Seven events give eight notices. The second FocusLost adds nothing, since focus is already
    // gone. EnterBackground gives both blur and pause, and EnterForeground undoes them in reverse
    // order: resume, then focus.
    for (PlatformEvent e : {PlatformEvent::FocusLost, PlatformEvent::FocusLost, PlatformEvent::Minimised, PlatformEvent::Restored,
                            PlatformEvent::FocusGained, PlatformEvent::EnterBackground, PlatformEvent::EnterForeground})
        platform->PushEvent(e);
    Frames(1);
    const std::vector<std::string> expected = {"blur", "pause", "resume", "focus", "blur", "pause", "resume", "focus"};
    EXPECT_EQ(log.Lines, expected);
}

TEST_F(Drawn, ClosingTheWindowEndsTheLoopAfterFocusLostAndPause) {
    NoticeLog log;
    // Run returns only when the loop ends, so the close event has to be waiting in the queue
    // before it starts.
    platform->PushEvent(PlatformEvent::CloseWindow);
    FrameLoop::Run(*world, *platform);
    EXPECT_TRUE(platform->CloseRequested());
    const std::vector<std::string> expected = {"blur", "pause"};
    EXPECT_EQ(log.Lines, expected);
}

TEST_F(Drawn, LeftMouseButtonIsFingerZeroAndTapsAButton) {
    Canvas& canvas = World::Current().CreateEntity("Canvas").AddComponent<Canvas>();
    int     clicks = 0;
    Button& button = AddButton(canvas, Vector2(0, -300), Vector2(400, 200), clicks);
    Frames(1);
    const Vector2 centre = button.rectTransform().GetScreenRect().center();

    // Press and release go into separate frames, so that the touch can be seen in its Began phase
    // before it ends.
    platform->PushMouseButton(true, centre);
    Frames(1);
    const Touch* touch = Input::FindTouch(0);
    // Stops the test on null, because the next lines read through the pointer.
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(touch->Phase, TouchPhase::Began);
    EXPECT_NEAR(touch->Position.x, centre.x, 1.0f);
    EXPECT_NEAR(touch->Position.y, centre.y, 1.0f);

    platform->PushMouseButton(false, centre);
    // Two frames pass after the release, and the count must still be exactly one.
    Frames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Drawn, ControllerATapsTheBiggestInteractableButton) {
    Canvas& canvas = World::Current().CreateEntity("Canvas").AddComponent<Canvas>();
    int     small = 0, big = 0, disabled = 0;
    AddButton(canvas, Vector2(0, 400), Vector2(200, 100), small);
    AddButton(canvas, Vector2(0, 0), Vector2(600, 200), big);
    // The disabled button is the largest, 900 x 300 against 600 x 200, so a choice by size alone
    // would pick it and fail the test.
    AddButton(canvas, Vector2(0, -400), Vector2(900, 300), disabled).SetInteractable(false);
    Frames(1);
    platform->PushEvent(PlatformEvent::ControllerA);
    Frames(1);
    EXPECT_EQ(big, 1);
    EXPECT_EQ(small, 0);
    EXPECT_EQ(disabled, 0);
}

TEST_F(Drawn, F1TogglesTheDebugPanelInDevelopmentBuilds) {
    if (!Application::isDevelopmentBuild()) GTEST_SKIP() << "the debug panel exists in development builds only";
    // Each press flips the panel once. The first must show it, so the test relies on it starting
    // hidden.
    platform->PushEvent(PlatformEvent::F1);
    Frames(1);
    EXPECT_TRUE(platform->debugPanelVisible());
    platform->PushEvent(PlatformEvent::F1);
    Frames(1);
    EXPECT_FALSE(platform->debugPanelVisible());
}

TEST_F(Drawn, DebugPanelButtonsRunTheirActionsAndKeepTheTapFromTheGame) {
    if (!Application::isDevelopmentBuild()) GTEST_SKIP() << "the debug panel exists in development builds only";
    if (DebugPanel::usesImGui()) GTEST_SKIP() << "ImGui lays the panel out itself; this checks the plain panel's rows";
    int runs = 0;
    DebugActions::Register("Add money", [&runs] { ++runs; });
    platform->SetDebugPanelVisible(true);
    Frames(1);
    // The plain panel sits in the top-right corner: its first action row, at 540 x 960.
    const Vector2 firstRow(platform->drawableWidth() - 158.0f, platform->drawableHeight() - 76.0f);
    // At 540 x 960 this point is (382, 884). The same kind of press becomes finger 0 when the
    // panel is hidden; here the panel must take it, so the game finds no touch.
    platform->PushMouseButton(true, firstRow);
    Frames(1);
    EXPECT_EQ(Input::FindTouch(0), nullptr);
    platform->PushMouseButton(false, firstRow);
    Frames(1);
    EXPECT_EQ(runs, 1);
    // The action holds a reference to the local counter, so it has to be removed before this
    // function returns.
    DebugActions::Unregister("Add money");
}
