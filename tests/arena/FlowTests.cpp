// Start-up, the flow states and the windows they open, driven as the executable drives them.
#include "tests/arena/ArenaFixture.hpp"

#include "engine/input/ScriptedInput.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/arena/Infrastructure/States/FailState.hpp"
#include "game/arena/Infrastructure/States/GameLoopState.hpp"
#include "game/arena/Infrastructure/States/LoadLevelState.hpp"
#include "game/arena/Infrastructure/States/LobbyState.hpp"
#include "game/arena/Services/Abilities/InFlightService/InFlightService.hpp"
#include "game/arena/Services/Abilities/PlayerMovementSpeedAbility/MovementSpeedAbilityService.hpp"
#include "game/arena/Services/Abilities/ReboundService/ReboundService.hpp"
#include "game/arena/Services/Abilities/ShootingRangeAbility/ShootingRangeAbilityService.hpp"
#include "game/arena/Services/Abilities/ShootingSpeedAbility/ShootingSpeedAbilityService.hpp"
#include "game/arena/Services/BehavioursProvider/IBehaviourProvider.hpp"
#include "game/arena/Services/DeadTargetCounter/IDeadTargetCounterService.hpp"
#include "game/arena/Services/TargetsObserver/ITargetsObserver.hpp"
#include "game/arena/Services/GameFail/IGameFailHandler.hpp"
#include "game/arena/Services/GameReward/IGameRewardService.hpp"
#include "game/arena/Services/Money/IMoneyService.hpp"
#include "game/arena/Services/PersistentProgress/IPersistentProgressService.hpp"
#include "game/arena/Services/SaveLoad/ISaveLoadService.hpp"
#include "game/arena/Services/SaveLoad/ISaveLoadSubject.hpp"
#include "game/arena/Services/StaticData/IStaticDataService.hpp"
#include "game/arena/Services/UIFactory/IUIFactory.hpp"
#include "game/arena/Services/UpdateSystem/IUpdateService.hpp"
#include "game/arena/Services/Weapon/IWeaponDamageEnhancerService.hpp"
#include "game/arena/Services/WeaponUnlocker/IWeaponUnlockerService.hpp"
#include "game/arena/Services/Windows/IWindowService.hpp"
#include "game/arena/Services/Windows/WindowService.hpp"
#include "game/arena/UI/Elements/GameStartButton.hpp"
#include "game/arena/UI/UIContainer.hpp"
#include "game/arena/UI/Window/FailWindow.hpp"
#include "game/arena/UI/Window/WindowBase.hpp"

namespace arena_test {
namespace {

using namespace Infrastructure::States;
using Services::AllServices;
namespace Abilities = Services::Abilities;

// Helpers for driving a started game from outside: windows are looked up in the world, buttons are
// pressed through scripted input, and a run is ended by a debug action. After a step that opens or
// closes windows the tests run at least one frame before looking for the result, so keep that
// order when adding steps.
class FlowTest : public ArenaTest {
protected:
    template <class TWindow>
    TWindow* Open() {
        // Asks the world and not the window service, so the answer tells whether the window really
        // exists. Null means that no such window is there, which the tests use to prove that one
        // was closed.
        return _world->FindObjectOfType<TWindow>();
    }

    // A finger tap on the button's centre, as a player would do it.
    void Tap(engine::Button& button) {
        // Taken from the screen rectangle at the moment of the call, so the button must already be
        // laid out where the player would see it.
        const engine::Vector2 centre = button.rectTransform().GetScreenRect().center();
        // The tap is queued for the coming frame and does nothing by itself. The frames run below
        // carry it out and leave time for the state change it causes.
        engine::ScriptedInput::Current().Tap(engine::ScriptedInput::NextFrame(), 0, centre);
        _world->Frames(3);
    }

    engine::Button& StartButtonOf(engine::Component& window) {
        auto* start = window.entity().GetComponentInChildren<UI::Elements::GameStartButton>();
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function
        // returning void. The window passed in must hold a start button.
        EXPECT_NE(start, nullptr);
        return *start->button();
    }

    void EndRun() {
        // The action reports whether it was found. A fatal failure here leaves this helper only,
        // and the calling test goes on.
        ASSERT_TRUE(engine::DebugActions::Invoke("EndRun"));
        _world->Frames(1);
    }
};

// Every service the game has is in its slot once the entry component exists; the slots of services
// that come with later content stay empty, and the states skip them.
TEST_F(FlowTest, StartUpRegistersTheServicesAndReachesTheLobby) {
    StartGame();
    // Single gives null for an empty slot, so the list below names the services that must be
    // registered by the end of start-up. A new service that the states cannot do without belongs
    // in it too.
    const AllServices& c = AllServices::Container();
    EXPECT_NE(c.Single<Services::StaticData::IStaticDataService>(), nullptr);
    EXPECT_NE(c.Single<IGameStateMachine>(), nullptr);
    EXPECT_NE(c.Single<Services::UpdateSystem::IUpdateService>(), nullptr);
    EXPECT_NE(c.Single<Services::SaveLoad::ISaveLoadSubject>(), nullptr);
    EXPECT_NE(c.Single<Services::PersistentProgress::IPersistentProgressService>(), nullptr);
    EXPECT_NE(c.Single<Services::SaveLoad::ISaveLoadService>(), nullptr);
    EXPECT_NE(c.Single<Services::BehavioursProvider::IBehaviourProvider>(), nullptr);
    EXPECT_NE(c.Single<Services::Money::IMoneyService>(), nullptr);
    EXPECT_NE(c.Single<Services::Weapon::IWeaponDamageEnhancerService>(), nullptr);
    EXPECT_NE(c.Single<Services::GameFail::IGameFailHandler>(), nullptr);
    EXPECT_NE(c.Single<Services::WeaponUnlocker::IWeaponUnlockerService>(), nullptr);
    EXPECT_NE(c.Single<Services::GameReward::IGameRewardService>(), nullptr);
    EXPECT_NE(c.Single<Abilities::ReboundService::IReboundService>(), nullptr);
    EXPECT_NE(c.Single<Abilities::InFlightService::IInFlightService>(), nullptr);
    EXPECT_NE(c.Single<Abilities::ShootingSpeedAbility::IShootingSpeedAbilityService>(), nullptr);
    EXPECT_NE(c.Single<Abilities::ShootingRangeAbility::IShootingRangeAbilityService>(), nullptr);
    EXPECT_NE(c.Single<Abilities::PlayerMovementSpeedAbility::IMovementSpeedAbilityService>(), nullptr);
    EXPECT_NE(c.Single<Services::UIFactory::IUIFactory>(), nullptr);
    EXPECT_NE(c.Single<Services::Windows::IWindowService>(), nullptr);
    EXPECT_NE(c.Single<Services::DeadTargetCounter::IDeadTargetCounterService>(), nullptr);
    EXPECT_NE(c.Single<Services::TargetsObserver::ITargetsObserver>(), nullptr);

    // Start-up begins in another scene, so this name shows that the arena was loaded on the way to
    // the lobby.
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Level_0");
    EXPECT_TRUE(IsActive<LobbyState>());
    EXPECT_NE(_world->FindWithTag("PlayerInitialPoint"), nullptr);
    auto* root = _world->FindObjectOfType<UI::UIContainer>();
    ASSERT_NE(root, nullptr);
    // The provider must hand out the very root that stands in the loaded scene, not one from
    // before the load.
    EXPECT_EQ(Service<Services::BehavioursProvider::IBehaviourProvider>().UIContainer(), root);
    // The entry entity outlived the load of the arena scene.
    EXPECT_NE(_world->FindObjectOfType<Infrastructure::GameBootstrapper>(), nullptr);
}

TEST_F(FlowTest, FirstLaunchOpensTheFirstStartLobbyAndTheNextLaunchTheLobby) {
    StartGame();
    EXPECT_NE(Open<UI::Window::FirstStartLobby>(), nullptr);
    EXPECT_EQ(Open<UI::Window::LobbyWindow>(), nullptr);
    // The flag is already off while the first-start lobby is still showing. It has to survive
    // QuitGame as saved progress, or the second launch below would open the same lobby again.
    EXPECT_FALSE(Service<Services::PersistentProgress::IPersistentProgressService>().Progress()->IsFirstStart);
    QuitGame();

    StartGame();
    EXPECT_EQ(Open<UI::Window::FirstStartLobby>(), nullptr);
    EXPECT_NE(Open<UI::Window::LobbyWindow>(), nullptr);
}

TEST_F(FlowTest, TappingStartEntersTheRunAndSwapsTheLobbyForTheGameWindow) {
    StartGame();
    auto* lobby = Open<UI::Window::FirstStartLobby>();
    ASSERT_NE(lobby, nullptr);
    // Goes through the button and not through the state machine, so the test also covers the link
    // from the tap to the change of state.
    Tap(StartButtonOf(*lobby));
    EXPECT_TRUE(IsActive<GameLoopState>());
    EXPECT_EQ(Open<UI::Window::FirstStartLobby>(), nullptr);
    EXPECT_NE(Open<UI::Window::GameWindow>(), nullptr);
}

// The end of a run pays, counts the loss and opens the fail window over a closed game window; the
// restart reloads the arena while services and progress live on.
TEST_F(FlowTest, FailAndRestartReloadTheArenaWithTheSameServices) {
    StartGame();
    auto& money       = Service<Services::Money::IMoneyService>();
    auto& unlocker    = Service<Services::WeaponUnlocker::IWeaponUnlockerService>();
    auto* progress    = Service<Services::PersistentProgress::IPersistentProgressService>().Progress();
    // Read before the run, because the loss itself moves the percentage and the check below needs
    // the value to compare with.
    const float start = unlocker.CurrentUnlockingPercentage();
    int fails = 0;
    Service<Services::GameFail::IGameFailHandler>().OnHappened().Subscribe([&] { ++fails; });

    // Enters the run directly; the start button has its own test. The frame after it lets the game
    // window appear before the run is ended.
    Machine().Enter<GameLoopState>();
    _world->Frames(1);
    EndRun();
    EXPECT_TRUE(IsActive<FailState>());
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(money.Money(), 0); // no kills without enemies
    EXPECT_GT(unlocker.CurrentUnlockingPercentage(), start);
    EXPECT_EQ(Open<UI::Window::GameWindow>(), nullptr);
    auto* fail = Open<UI::Window::FailWindow>();
    ASSERT_NE(fail, nullptr);
    // The label carries a plus sign even for nothing: no kills give "+0".
    EXPECT_EQ(fail->RewardText()->text(), "+0");

    // By reference, not by address: the new root may well be made where the old one was.
    const engine::Ref<UI::UIContainer> oldRoot(_world->FindObjectOfType<UI::UIContainer>());
    ASSERT_TRUE(oldRoot);
    Tap(*fail->RestartButton());
    EXPECT_TRUE(IsActive<LobbyState>());
    EXPECT_EQ(Open<UI::Window::FailWindow>(), nullptr);
    // The plain lobby and not the first-start one, since the launch at the top of this test has
    // used up the first start.
    EXPECT_NE(Open<UI::Window::LobbyWindow>(), nullptr);
    // A Ref turns false once its object is destroyed, which a raw pointer could not show.
    EXPECT_FALSE(oldRoot) << "the old UI root is gone";
    EXPECT_NE(_world->FindObjectOfType<UI::UIContainer>(), nullptr);
    // Equal addresses mean the same objects: the reload replaced the scene but built neither the
    // money service nor the progress anew.
    EXPECT_EQ(&Service<Services::Money::IMoneyService>(), &money);
    EXPECT_EQ(Service<Services::PersistentProgress::IPersistentProgressService>().Progress(), progress);
}

// The reward label reads the same count the fail state paid for, since the count is cleared only when
// the next run starts.
TEST_F(FlowTest, FailWindowShowsThePaidRewardAndTheCountClearsAtTheNextRun) {
    StartGame();
    // Raising the observer's event directly stands for a death, so the test needs no enemies and
    // no weapon.
    auto& deaths  = Service<Services::TargetsObserver::ITargetsObserver>().OnTargetDisabled();
    auto& counter = Service<Services::DeadTargetCounter::IDeadTargetCounterService>();
    // These three must not be paid for. If entering the run did not clear them, the count would be
    // 3 + 7 = 10 and the reward 100 instead of 70.
    for (int i = 0; i < 3; ++i) deaths.Raise(); // left over from an earlier run

    Machine().Enter<GameLoopState>();
    EXPECT_EQ(counter.DeadTargetsCount(), 0);
    for (int i = 0; i < 7; ++i) deaths.Raise();
    EndRun();
    // Seven deaths at 10 coins each, starting from an empty purse.
    EXPECT_EQ(Service<Services::Money::IMoneyService>().Money(), 70);
    EXPECT_EQ(Open<UI::Window::FailWindow>()->RewardText()->text(), "+70");
    // Still 7 after the payment: clearing the count when the run ends would leave the fail window
    // with nothing to show.
    EXPECT_EQ(counter.DeadTargetsCount(), 7);
}

TEST_F(FlowTest, LeavingARunClearsEveryAbilityAndReenteringARunRestartsIt) {
    StartGame();
    // The level is read from the concrete service. A cast to a reference throws std::bad_cast when
    // another class sits in the slot, so a wrong registration fails here at once.
    auto& speed   = dynamic_cast<Abilities::ShootingSpeedAbility::ShootingSpeedAbilityService&>(
        Service<Abilities::ShootingSpeedAbility::IShootingSpeedAbilityService>());
    auto& range   = dynamic_cast<Abilities::ShootingRangeAbility::ShootingRangeAbilityService&>(
        Service<Abilities::ShootingRangeAbility::IShootingRangeAbilityService>());
    auto& walking = dynamic_cast<Abilities::PlayerMovementSpeedAbility::MovementSpeedAbilityService&>(
        Service<Abilities::PlayerMovementSpeedAbility::IMovementSpeedAbilityService>());
    auto& rebound  = Service<Abilities::ReboundService::IReboundService>();
    auto& inFlight = Service<Abilities::InFlightService::IInFlightService>();

    Machine().Enter<GameLoopState>();
    // Each of the five abilities leaves level 0 before the re-entry, otherwise the zeros checked
    // below would prove nothing.
    speed.UpgradeToNextLevel();
    range.UpgradeToNextLevel();
    walking.UpgradeToNextLevel();
    rebound.UpgradeToNextLevel();
    inFlight.UpgradeToNextLevel();
    // Kept for a comparison of addresses only; the window behind it is gone by the time it is
    // used.
    auto* firstGameWindow = Open<UI::Window::GameWindow>();

    // Entering the active state again exits it first.
    Machine().Enter<GameLoopState>();
    EXPECT_EQ(speed.CurrentLevel(), 0);
    EXPECT_EQ(range.CurrentLevel(), 0);
    EXPECT_EQ(walking.CurrentLevel(), 0);
    EXPECT_EQ(rebound.CurrentLevel(), 0);
    EXPECT_EQ(inFlight.CurrentLevel(), 0);
    // Gives the old game window a frame to disappear, so that the count of one below is the new
    // window alone.
    _world->Frames(1);
    auto windows = _world->FindObjectsOfType<UI::Window::GameWindow>();
    ASSERT_EQ(windows.size(), 1u);
    // One window could also mean that the old one was kept, so the address is compared as well.
    EXPECT_NE(windows.front(), firstGameWindow);
}

TEST_F(FlowTest, WindowServiceClosesOnlyTheWindowItOpenedLastAndNothingAfterAReload) {
    StartGame();
    auto& windows = dynamic_cast<Services::Windows::WindowService&>(Service<Services::Windows::IWindowService>());
    // The service remembers the window it opened last, here the first-start lobby from start-up.
    // The second argument of OpenWindow decides whether that one is closed.
    auto* first   = windows.PreviousWindow();
    ASSERT_NE(first, nullptr);

    // With false the first-start lobby stays, but the remembered window is now the new lobby.
    windows.OpenWindow(Services::Windows::WindowId::Lobby, false);
    _world->Frames(1);
    EXPECT_NE(Open<UI::Window::FirstStartLobby>(), nullptr) << "not asked to close it";

    // With true one window is closed, the lobby opened just before. The first-start lobby is no
    // longer remembered, so it stays open beside the game window.
    windows.OpenWindow(Services::Windows::WindowId::Game, true);
    _world->Frames(1);
    EXPECT_EQ(Open<UI::Window::LobbyWindow>(), nullptr);
    EXPECT_NE(Open<UI::Window::FirstStartLobby>(), nullptr) << "it was not the last one opened";

    // A reload destroys the remembered window; the lobby of the new scene opens with nothing to close.
    Machine().Enter<LoadLevelState, std::string>("Level_0");
    // The state takes the scene name as its payload and passes on to the lobby by itself, so
    // frames are all it needs.
    _world->Frames(2);
    EXPECT_TRUE(IsActive<LobbyState>());
    // Two windows were open before the reload. Both went with their scene, and the one left is the
    // new lobby's.
    EXPECT_EQ(_world->FindObjectsOfType<UI::Window::WindowBase>().size(), 1u);
}

TEST_F(FlowTest, MissingWindowConfigFailsWhenThatWindowOpens) {
    // Registered before StartGame so that start-up reads this table instead of the shipped one. It
    // holds just the two lobby windows, enough for start-up to succeed; a missing entry is noticed
    // on opening and not on loading.
    engine::Resources::RegisterText("StaticData/UI/WindowStaticData",
                                    R"({"Configs":[{"WindowId":0,"Template":"Prefabs/UI/Windows/LobbyWindow"},)"
                                    R"({"WindowId":3,"Template":"Prefabs/UI/Windows/FirstStartLobby"}]})");
    StartGame();
    ASSERT_TRUE(IsActive<LobbyState>());
    try {
        Service<Services::Windows::IWindowService>().OpenWindow(Services::Windows::WindowId::Fail, true);
        FAIL() << "expected the lookup to fail";
    } catch (const std::out_of_range& error) {
        // The message names the window by its enum name, so that a missing entry can be found from
        // the text alone.
        EXPECT_STREQ(error.what(), "Window with Fail key not found");
    }
}

TEST_F(FlowTest, DuplicateWeaponKeyStopsStartUp) {
    // Type 0 already belongs to a shipped weapon. This one is registered under a path of its own,
    // so the two clash by their key and not by their file name.
    engine::Resources::RegisterText("StaticData/Weapons/PistolAgain", R"({"WeaponTypeId":0,"NeededCountOfLoses":0})");
    NewWorld();
    // Loads the first scene by hand instead of calling StartGame, because the exception must come
    // out of the load itself.
    EXPECT_THROW(engine::SceneManager::LoadScene("Boot"), std::invalid_argument);
}

TEST_F(FlowTest, DebugActionsAddCoinsAndUnlockEveryWeapon) {
    StartGame();
    ASSERT_TRUE(engine::DebugActions::Invoke("AddThousandCoins"));
    EXPECT_EQ(Service<Services::Money::IMoneyService>().Money(), 1000);
    ASSERT_TRUE(engine::DebugActions::Invoke("UnlockAllWeapons"));
    EXPECT_EQ(Service<Services::WeaponUnlocker::IWeaponUnlockerService>().AlreadyUnlockedWeapons().size(), 4u);
    // Outside a run there is nothing to end.
    ASSERT_TRUE(engine::DebugActions::Invoke("EndRun"));
    // The action is found and reports true in the lobby as well, but it leaves the state as it
    // was.
    EXPECT_TRUE(IsActive<LobbyState>());
}

TEST_F(FlowTest, FocusAndPauseNoticesRaiseOnlyTheirOwnEventWithThePlatformsValue) {
    StartGame();
    auto* entry = _world->FindObjectOfType<Infrastructure::GameBootstrapper>();
    ASSERT_NE(entry, nullptr);
    std::vector<std::string> heard;
    entry->OnFocusChanged().Subscribe([&](bool value) { heard.push_back(value ? "focus true" : "focus false"); });
    entry->OnPauseChanged().Subscribe([&](bool value) { heard.push_back(value ? "pause true" : "pause false"); });
    // Losing focus must not be reported as a pause too. The exact list below would show such an
    // extra entry, and also a value that was turned round on its way.
    _world->NotifyFocus(false);
    _world->NotifyPause(true);
    _world->NotifyPause(false);
    EXPECT_EQ(heard, (std::vector<std::string>{"focus false", "pause true", "pause false"}));
}

} // namespace
} // namespace arena_test
