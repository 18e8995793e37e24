/*
 * Plays whole runs of the game through the shared arena fixture and checks what the HUD shows as
 * windows open, close and reload. Each test launches the game, drives it through its services and
 * state machine, then runs a few frames so that queued destruction and newly made objects settle
 * before it looks. Widgets are found in the live world, not built by hand, so a failure can come
 * from the wiring between windows, services and player as well as from a widget. Listener counts
 * on events show whether a closed window's widgets have let go.
 */
#include "tests/arena/ArenaFixture.hpp"

#include <string>

#include "engine/input/Input.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/arena/Characters/IHealth.hpp"
#include "game/arena/Infrastructure/States/GameLoopState.hpp"
#include "game/arena/Infrastructure/States/LoadLevelState.hpp"
#include "game/arena/Services/BehavioursProvider/IBehaviourProvider.hpp"
#include "game/arena/Services/Money/IMoneyService.hpp"
#include "game/arena/Services/Weapon/IWeaponDamageEnhancerService.hpp"
#include "game/arena/Services/WeaponStatsSwitcher/IWeaponStatsSwitcherService.hpp"
#include "game/arena/Services/WeaponUnlocker/IWeaponUnlockerService.hpp"
#include "game/arena/Services/Windows/IWindowService.hpp"
#include "game/arena/UI/Elements/ElementButtons.hpp"
#include "game/arena/UI/Elements/HealthProgressBar.hpp"
#include "game/arena/UI/Elements/MovementOnPoints.hpp"
#include "game/arena/UI/Elements/SettingsContainer.hpp"
#include "game/arena/UI/Elements/TakingDamageIndicator.hpp"
#include "game/arena/UI/Elements/WarningMarker.hpp"
#include "game/arena/UI/Elements/WeaponStatsUI.hpp"
#include "game/arena/UI/UIContainer.hpp"
#include "game/arena/UI/Window/WindowBase.hpp"

namespace arena_test {
namespace {

using Services::Windows::WindowId;

class HudFlowTest : public ArenaTest {
protected:
    // A second launch opens the lobby rather than the first-start lobby.
    engine::World& StartInLobby() {
        // The first run must be quit before the second launch, and the world handed back is the
        // second launch's.
        StartGame();
        QuitGame();
        return StartGame();
    }
    // Paging switches the unselected cards off, so the search includes inactive objects.
    // Destruction is deferred, so a card of a closed lobby can still be found for a while;
    // skipping queued ones keeps it out of the counts.
    std::vector<UI::Elements::WeaponStatsUI*> Cards() const {
        std::vector<UI::Elements::WeaponStatsUI*> live;
        for (auto* card : _world->FindObjectsOfType<UI::Elements::WeaponStatsUI>(true))
            if (!card->entity().isDestroyQueued()) live.push_back(card);
        return live;
    }
    // Also reads cards that are switched off, since inactive children are searched too.
    static std::string DamageOf(const UI::Elements::WeaponStatsUI& card) {
        for (auto* text : card.entity().GetComponentsInChildren<engine::Text>(true))
            if (text->entity().name() == "Damage") return text->text();
        return {};
    }
    // Needs a level with a player already in it. The reference dies with that player, so fetch it
    // again after a reload. EXPECT is used because gtest's ASSERT macros cannot return from a
    // function that gives back a value.
    Characters::IHealth& PlayerHealth() {
        engine::Transform* player = Service<Services::BehavioursProvider::IBehaviourProvider>().PlayerTransform();
        EXPECT_NE(player, nullptr);
        return *player->entity().GetComponent<Characters::IHealth>();
    }
};

TEST_F(HudFlowTest, TheFirstStartLobbyCarriesTheTutorialPointerAndTheVibrationSwitch) {
    // One launch without the quit and relaunch of StartInLobby is what leads to the first-start
    // lobby.
    StartGame();
    EXPECT_NE(_world->FindObjectOfType<UI::Window::FirstStartLobby>(), nullptr);
    EXPECT_NE(_world->FindObjectOfType<UI::Elements::MovementOnPoints>(), nullptr);
    EXPECT_NE(_world->FindObjectOfType<UI::Elements::SettingsContainer>(), nullptr);
}

TEST_F(HudFlowTest, TheLevelLoadLeavesFifteenHiddenMarkersAndTheDamageFlashInTheUIRoot) {
    StartGame();
    auto* root = _world->FindObjectOfType<UI::UIContainer>();
    ASSERT_NE(root, nullptr);
    // The markers start hidden, so the search has to include inactive objects or it would miss
    // them.
    const auto markers = root->entity().GetComponentsInChildren<UI::Elements::WarningMarker>(true);
    EXPECT_EQ(markers.size(), 15u);
    for (auto* marker : markers) EXPECT_FALSE(marker->IsActive());
    ASSERT_NE(root->TakingDamageIndicator(), nullptr);
    // Compares addresses: the root must hand out the very indicator that sits beneath it, not a
    // second copy.
    EXPECT_EQ(root->TakingDamageIndicator(), root->entity().GetComponentInChildren<UI::Elements::TakingDamageIndicator>(true));
}

TEST_F(HudFlowTest, AReopenedLobbyHasOneCardPerUnlockedWeaponAndOnlyItsCardsFollowUpgrades) {
    StartInLobby();
    auto& enhancer = Service<Services::Weapon::IWeaponDamageEnhancerService>();
    // Each card holds one subscription, so taking the cards off leaves the listeners that must
    // stay the same when the lobby is reopened.
    const std::size_t others = enhancer.OnLevelChanged().ListenerCount() - Cards().size();
    // Unlocking comes before the window opens, because the new lobby makes its cards from the
    // weapons unlocked by then.
    Service<Services::WeaponUnlocker::IWeaponUnlockerService>().UnlockAllWeapons();
    Service<Services::Money::IMoneyService>().Add(100000);

    Service<Services::Windows::IWindowService>().OpenWindow(WindowId::Lobby, true);
    _world->Frames(1); // the old lobby and its cards are gone now
    const auto cards = Cards();
    ASSERT_EQ(cards.size(), 4u);
    // With four new cards the count must be others + 4. One old card still subscribed would make
    // it others + 5, even though Cards() no longer lists it.
    EXPECT_EQ(enhancer.OnLevelChanged().ListenerCount(), others + cards.size());

    const std::string before = DamageOf(*cards[0]);
    enhancer.IncreaseUpgradeLevel();
    EXPECT_NE(DamageOf(*cards[0]), before);
}

TEST_F(HudFlowTest, TheArrowsPageThroughTheCardsAndTheShownOneIsTheRunsWeapon) {
    StartInLobby();
    Service<Services::WeaponUnlocker::IWeaponUnlockerService>().UnlockAllWeapons();
    Service<Services::Windows::IWindowService>().OpenWindow(WindowId::Lobby, true);
    _world->Frames(1);
    auto& switcher = Service<Services::WeaponStatsSwitcher::IWeaponStatsSwitcherService>();
    // The last of the four weapons is selected at first, so a single step forward already tests
    // the wrap.
    EXPECT_EQ(switcher.CurrentWeaponTypeId(), StaticData::Weapon::WeaponTypeId::SelfLoadingShotgun);

    auto* next     = _world->FindObjectOfType<UI::Elements::NextElementButton>();
    auto* previous = _world->FindObjectOfType<UI::Elements::PreviousElementButton>();
    ASSERT_NE(next, nullptr);
    ASSERT_NE(previous, nullptr);
    next->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(switcher.CurrentWeaponTypeId(), StaticData::Weapon::WeaponTypeId::Pistol);
    // From the pistol at index 0, the first click back wraps to index 3, the self-loading shotgun,
    // and the second reaches index 2, the rifle.
    previous->GetComponent<engine::Button>()->Click();
    previous->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(switcher.CurrentWeaponTypeId(), StaticData::Weapon::WeaponTypeId::Rifle);
    int shown = 0;
    for (auto* card : Cards()) shown += card->entity().activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
}

TEST_F(HudFlowTest, AfterARestartTheBarAndTheFlashFollowTheNewRunsPlayerOnly) {
    StartInLobby();
    Machine().Enter<Infrastructure::States::GameLoopState>();
    _world->Frames(1);
    Characters::IHealth&        first = PlayerHealth();
    // The interface is not itself a component, so a cross-cast reaches the entity. The Ref reads
    // null once that entity is destroyed, which makes it usable after the reload, unlike the
    // reference `first`.
    engine::Ref<engine::Entity> firstPlayer(&dynamic_cast<engine::Component&>(first).entity());
    const std::size_t           listening = first.OnHealthChanged().ListenerCount();
    // Opening the game window again replaces its health bar: the new one subscribes and the old
    // one must unsubscribe, which leaves the count as it was.
    Service<Services::Windows::IWindowService>().OpenWindow(WindowId::Game, true);
    _world->Frames(1);
    EXPECT_EQ(first.OnHealthChanged().ListenerCount(), listening); // the old window's bar let go

    // From here on `first` must not be touched, as the reload destroys its owner.
    Machine().Enter<Infrastructure::States::LoadLevelState, std::string>("Level_0");
    _world->Frames(3);
    Machine().Enter<Infrastructure::States::GameLoopState>();
    _world->Frames(1);
    Characters::IHealth& second = PlayerHealth();
    EXPECT_EQ(firstPlayer.Get(), nullptr); // the reload took the last run's player away

    // Looked up only after the reload, so these are the widgets of the new run.
    auto* bar       = _world->FindObjectOfType<UI::Elements::HealthProgressBar>();
    auto* indicator = _world->FindObjectOfType<UI::UIContainer>()->TakingDamageIndicator();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(indicator, nullptr);
    // The new player is at full health, so a quarter of the maximum leaves three quarters: with a
    // maximum of 100, 25 is taken and 75 / 100 gives 0.75. No frame runs in between, so bar and
    // flash must react to the event itself.
    second.TakeDamage(second.Max() / 4.0f);
    EXPECT_TRUE(indicator->ShowIndicatorAnimation().IsPlaying());
    ASSERT_NE(bar->healthIndicator(), nullptr);
    EXPECT_FLOAT_EQ(bar->healthIndicator()->fillAmount(), 0.75f);
}

TEST_F(HudFlowTest, ADragOnTheLowerScreenOfARunSteersThroughTheOnScreenJoystick) {
    StartInLobby();
    Machine().Enter<Infrastructure::States::GameLoopState>();
    _world->Frames(1);
    const float     width = static_cast<float>(engine::Screen::width());
    const float     low   = static_cast<float>(engine::Screen::height()) * 0.25f;
    const auto      frame = engine::ScriptedInput::NextFrame();
    // The same touch goes down first and moves three frames later, 80 pixels to the right at an
    // unchanged height. No release is scripted, so the finger is still down when the axes are
    // read.
    engine::ScriptedInput::Current().PutTouch(frame, 0, engine::Vector2(width * 0.5f, low), engine::TouchPhase::Began);
    engine::ScriptedInput::Current().PutTouch(frame + 3, 0, engine::Vector2(width * 0.5f + 80.0f, low), engine::TouchPhase::Moved);
    // Five frames reach past the move at frame + 3; fewer than four would stop before it is
    // played.
    _world->Frames(5);
    EXPECT_GT(engine::Input::GetAxis("Horizontal"), 0.5f);
    EXPECT_NEAR(engine::Input::GetAxis("Vertical"), 0.0f, 0.05f);
}

} // namespace
} // namespace arena_test
