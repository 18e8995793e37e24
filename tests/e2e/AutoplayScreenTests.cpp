// What the autoplay player sees on screen: the window, the buttons a finger can reach, and where to tap.
#include <gtest/gtest.h>

#include "app/AutoplayScreen.hpp"
#include "content/ui/UIWidgets.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UI.hpp"
#include "game/arena/UI/Elements/GameStartButton.hpp"
#include "game/arena/UI/Window/WindowBase.hpp"

namespace {

namespace ui = content::ui;
using app::autoplay::ButtonRole;
using app::autoplay::LookAtScreen;
using app::autoplay::ShownWindow;
using engine::Vector2;

// A UI root with a first-start lobby holding a start button and a second button half hidden under a
// panel, and a third button wholly under it.
struct LobbyScreen {
    engine::World   world;
    engine::Button* start   = nullptr;
    engine::Button* halfHidden = nullptr;
    engine::Button* covered = nullptr;

    LobbyScreen() {
        engine::Entity& root = world.CreateEntity("UIContainer");
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<engine::Canvas>();
        engine::Entity& window = world.CreateEntity("FirstStartLobby", &root.transform());
        ui::Stretched(window);
        window.AddComponent<UI::Window::FirstStartLobby>();
        start = &ui::BigButton(window, "StartButton", "PLAY", engine::Color::white, Vector2(0.5f, 0.0f), Vector2(0, 300),
                               Vector2(680, 220));
        start->entity().AddComponent<UI::Elements::GameStartButton>().SetButton(*start);
        halfHidden = &ui::BigButton(window, "HalfHidden", "A", engine::Color::white, Vector2(0.5f, 0.5f), Vector2(0, 0),
                                    Vector2(400, 200));
        covered = &ui::BigButton(window, "Covered", "B", engine::Color::white, Vector2(0.5f, 1.0f), Vector2(0, -200),
                                 Vector2(300, 150));
        // Later siblings draw on top: a panel over the top half of the middle button and all of the top one.
        ui::Placed(window, "Overlay", Vector2(0.5f, 1.0f), Vector2(0, 0), Vector2(1080, 960 - 50))
            .AddComponent<engine::Image>(engine::Color::black);
        world.Frames(1);
    }
};

TEST(AutoplayScreen, SeesTheWindowAndOnlyTheButtonsAFingerCanReach) {
    LobbyScreen screen;
    const auto  view = LookAtScreen();
    EXPECT_EQ(view.Window, ShownWindow::FirstStartLobby);

    const auto* start = view.Find(ButtonRole::Start);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->Button, screen.start);
    EXPECT_TRUE(start->Interactable);

    bool sawHalfHidden = false;
    for (const auto& b : view.Buttons) {
        EXPECT_NE(b.Button, screen.covered) << "a button under a panel is not there for a finger";
        EXPECT_EQ(engine::UI::ButtonAt(b.TapPoint), b.Button) << b.Name << ": the tap point lands on the button itself";
        if (b.Button == screen.halfHidden) {
            sawHalfHidden = true;
            EXPECT_EQ(b.Role, ButtonRole::Other);
        }
    }
    EXPECT_TRUE(sawHalfHidden) << "its visible half is still tappable";
}

TEST(AutoplayScreen, ATapAtTheTapPointClicksTheButton) {
    LobbyScreen screen;
    int         clicks = 0;
    screen.halfHidden->OnClick.Subscribe([&] { ++clicks; });
    for (const auto& b : LookAtScreen().Buttons)
        if (b.Button == screen.halfHidden) engine::ScriptedInput::Current().Tap(engine::ScriptedInput::NextFrame(), 0, b.TapPoint, 2);
    screen.world.Frames(4);
    EXPECT_EQ(clicks, 1);
}

TEST(AutoplayScreen, ANotInteractableButtonIsSeenAsSuch) {
    LobbyScreen screen;
    screen.start->SetInteractable(false);
    const auto  view  = LookAtScreen(); // the buttons it finds live in the view
    const auto* start = view.Find(ButtonRole::Start);
    ASSERT_NE(start, nullptr);
    EXPECT_FALSE(start->Interactable);
}

} // namespace
