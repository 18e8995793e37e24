/*
 * Checks how the UI root builds its screens and pop-ups from templates and switches between them
 * by type. A fixture assembles a small UI in a bare world, with counting screens in place of the
 * real ones, so a test can see how often each was shown and hidden. Visibility is checked twice,
 * through the screen's own active flag and through its root canvas. The tests reach screens by
 * index, which follows the order of the templates passed in.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Entity.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/levels/UI/PopUps/DefaultPopUp.hpp"
#include "game/levels/UI/UiManager.hpp"

namespace levels_test {
namespace {

using LevelGame::UI::PopUps::PopUpType;
using LevelGame::UI::Screens::ScreenType;
namespace Screens = LevelGame::UI::Screens;
namespace PopUps  = LevelGame::UI::PopUps;

// Counts what the controller asks of it, as the real screens rebuild their texts in Show.
class CountingScreen : public Screens::BaseScreen {
public:
    // Both counts start at zero with each instance, so they also include the calls made while the
    // UI starts up.
    int Shows = 0;
    int Hides = 0;
    void Show() override {
        // The base call does the real showing; without it the active flag and the canvas would not
        // follow the count.
        BaseScreen::Show();
        ++Shows;
    }
    void Hide() override {
        BaseScreen::Hide();
        ++Hides;
    }
};

// The lambda builds each instance: the canvas comes first because the screen takes it as its root,
// the part whose enabled state the tests read.
engine::Prefab ScreenTemplate(const std::string& name) {
    return {"Prefabs/Test/" + name, name, {}, engine::Quaternion::identity, {1, 1, 1}, [](engine::Entity& e) {
                e.AddComponent<engine::RectTransform>();
                auto& canvas = e.AddComponent<engine::Canvas>();
                e.AddComponent<CountingScreen>().SetRoot(canvas);
            }};
}

// Uses the real default pop-up, as the tests read only its state and count no calls.
engine::Prefab PopUpTemplate() {
    return {"Prefabs/Test/PopUp", "PopUp", {}, engine::Quaternion::identity, {1, 1, 1}, [](engine::Entity& e) {
                auto& canvas = e.AddComponent<engine::Canvas>();
                e.AddComponent<PopUps::DefaultPopUp>().SetRoot(canvas);
            }};
}

class ScreensTest : public testing::Test {
protected:
    engine::World _world;

    // The captured log outlives a test, so it is emptied here; otherwise an error from an earlier
    // test could satisfy a Contains check.
    ScreensTest() { engine::Log::ClearCaptured(); }

    // Builds the root with one child per controller. Everything between BeginBuild and EndBuild is
    // wired before the UI starts, so the controllers already have their data and the manager its
    // controllers. When this returns the start-up has run: tests read the first shown screen
    // without running a frame.
    LevelGame::UI::UiManager& MakeUi(std::vector<Screens::ScreenData> screens, std::vector<PopUps::PopUpData> popUps = {}) {
        _world.BeginBuild();
        engine::Entity& root = _world.CreateEntity("UiManager");
        root.AddComponent<engine::Canvas>();
        auto& screensController = _world.CreateEntity("Screens", &root.transform()).AddComponent<Screens::ScreensController>();
        screensController.SetScreensData(std::make_shared<const Screens::ScreensData>(std::move(screens)));
        auto& popUpsController = _world.CreateEntity("PopUps", &root.transform()).AddComponent<PopUps::PopUpsController>();
        popUpsController.SetPopUpsData(std::make_shared<const PopUps::PopUpsData>(std::move(popUps)));
        auto& ui = root.AddComponent<LevelGame::UI::UiManager>();
        ui.SetControllers(screensController, popUpsController);
        _world.EndBuild();
        return ui;
    }

    // The order matters: tests rely on Lobby being at index 0 and Win at index 2.
    static std::vector<Screens::ScreenData> AllSix() {
        std::vector<Screens::ScreenData> list;
        for (ScreenType type : {ScreenType::Lobby, ScreenType::Game, ScreenType::Win, ScreenType::Fail, ScreenType::Shop,
                                ScreenType::RateUs})
            list.emplace_back(type, ScreenTemplate(std::string(Screens::ScreenTypeName(type))));
        return list;
    }

    // The cast holds only for screens made by ScreenTemplate, which puts a CountingScreen on each.
    // An index past the built screens throws from at().
    static CountingScreen& Screen(const Screens::ScreensController& controller, int index) {
        return static_cast<CountingScreen&>(*controller.Screens().at(static_cast<std::size_t>(index)));
    }
};

// Screens are instantiated as children of the controller, and only the first has had Show called.
// The others exist from the start but stay hidden.
TEST_F(ScreensTest, TheLobbyIsShownFirstAndEveryOtherScreenHidden) {
    auto& ui = MakeUi(AllSix());
    ASSERT_EQ(LevelGame::UI::UiManager::Instance(), &ui);
    const auto& screens = *ui.ScreensController();
    ASSERT_EQ(screens.Screens().size(), 6u);
    for (int i = 0; i < 6; ++i) {
        const CountingScreen& screen = Screen(screens, i);
        EXPECT_EQ(screen.transform().parent(), &screens.transform());
        EXPECT_EQ(screen.IsActive(), i == 0);
        EXPECT_EQ(screen.Root()->enabled(), i == 0);
        EXPECT_EQ(screen.Shows, i == 0 ? 1 : 0);
    }
    EXPECT_EQ(screens.ActiveScreen()->ScreenType(), ScreenType::Lobby);
}

// The switch calls Hide on all six, the already hidden ones and the chosen one included, before
// the chosen one is shown.
TEST_F(ScreensTest, SwitchingHidesEveryScreenAndShowsTheChosenOne) {
    auto& screens = *MakeUi(AllSix()).ScreensController();
    screens.ActivateCertainScreen(ScreenType::Win);
    EXPECT_EQ(screens.ActiveScreen()->ScreenType(), ScreenType::Win);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Screen(screens, i).Hides, 2) << i; // once at start, once for the switch
        EXPECT_EQ(Screen(screens, i).Root()->enabled(), i == 2) << i;
    }
    EXPECT_FALSE(Screen(screens, 0).IsActive());
}

// There is no shortcut for the screen already shown: the second Show is what makes a screen
// refresh its contents. Its two hides are the one at start and the one before this second Show.
TEST_F(ScreensTest, ActivatingTheShownScreenHidesItAndRunsShowAgain) {
    auto& screens = *MakeUi(AllSix()).ScreensController();
    screens.ActivateCertainScreen(ScreenType::Lobby);
    CountingScreen& lobby = Screen(screens, 0);
    EXPECT_EQ(lobby.Shows, 2);
    EXPECT_EQ(lobby.Hides, 2);
    EXPECT_TRUE(lobby.IsActive());
    EXPECT_TRUE(lobby.Root()->enabled());
}

// A failed lookup must not leave the player with nothing on screen, so the Game screen is still
// active and its canvas still enabled afterwards.
TEST_F(ScreensTest, ATypeNoScreenHasKeepsTheShownScreenAndLogsAnError) {
    std::vector<Screens::ScreenData> list{{ScreenType::Lobby, ScreenTemplate("Lobby")}, {ScreenType::Game, ScreenTemplate("Game")}};
    auto& screens = *MakeUi(std::move(list)).ScreensController();
    screens.ActivateCertainScreen(ScreenType::Game);
    screens.ActivateCertainScreen(ScreenType::Shop);
    EXPECT_TRUE(engine::Log::Contains("there is no screen of type Shop"));
    EXPECT_EQ(screens.ActiveScreen()->ScreenType(), ScreenType::Game);
    EXPECT_TRUE(Screen(screens, 1).Root()->enabled());
}

// WinA sits at index 1 and WinB at index 2; both are built, but the lookup by type stops at the
// earlier one.
TEST_F(ScreensTest, OfTwoScreensOfOneTypeTheFirstIsActivated) {
    std::vector<Screens::ScreenData> list{{ScreenType::Lobby, ScreenTemplate("Lobby")},
                                          {ScreenType::Win, ScreenTemplate("WinA")},
                                          {ScreenType::Win, ScreenTemplate("WinB")}};
    auto& screens = *MakeUi(std::move(list)).ScreensController();
    screens.ActivateCertainScreen(ScreenType::Win);
    EXPECT_TRUE(Screen(screens, 1).IsActive());
    EXPECT_FALSE(Screen(screens, 2).IsActive());
}

// The bare template is the Lobby entry, so Game moves up to index 0 and is the one shown at start.
// The first screen is thus the first one built, not the one of type Lobby.
TEST_F(ScreensTest, ATemplateWithoutAScreenIsLeftOutWithAnError) {
    engine::Prefab bare{"Prefabs/Test/Bare", "Bare", {}, engine::Quaternion::identity, {1, 1, 1}, [](engine::Entity&) {}};
    std::vector<Screens::ScreenData> list{{ScreenType::Lobby, bare}, {ScreenType::Game, ScreenTemplate("Game")}};
    auto& screens = *MakeUi(std::move(list)).ScreensController();
    EXPECT_TRUE(engine::Log::Contains("has no screen on it"));
    ASSERT_EQ(screens.Screens().size(), 1u);
    EXPECT_EQ(screens.ActiveScreen()->ScreenType(), ScreenType::Game);
}

// Pop-ups have a controller of their own, so opening one leaves the Lobby active beneath it.
TEST_F(ScreensTest, PopUpsStartHiddenAndOpenByTypeLeavingTheScreens) {
    auto& ui = MakeUi(AllSix(), {{PopUpType::Default, PopUpTemplate()}});
    const auto& popUps = ui.PopUpsController()->PopUps();
    ASSERT_EQ(popUps.size(), 1u);
    EXPECT_FALSE(popUps[0]->IsActive());
    EXPECT_FALSE(popUps[0]->Root()->enabled());
    ui.PopUpsController()->ActivateCertainPopUp(PopUpType::Default);
    EXPECT_TRUE(popUps[0]->IsActive());
    EXPECT_TRUE(popUps[0]->Root()->enabled());
    EXPECT_EQ(ui.ScreensController()->ActiveScreen()->ScreenType(), ScreenType::Lobby);
    ui.PopUpsController()->DeactivateAllPopUps();
    EXPECT_FALSE(popUps[0]->Root()->enabled());
}

// The second root is given all six templates as well, yet its controller holds no screens, and
// Instance still answers with the first root.
TEST_F(ScreensTest, ASecondUiRootRemovesItselfWithoutBuildingScreens) {
    auto& first  = MakeUi(AllSix());
    auto* secondScreens = MakeUi(AllSix()).ScreensController();
    _world.Frames(1);
    EXPECT_EQ(LevelGame::UI::UiManager::Instance(), &first);
    EXPECT_TRUE(secondScreens->Screens().empty());
}

} // namespace
} // namespace levels_test
