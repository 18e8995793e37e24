/*
 * Plays whole level rounds through the screens and checks what each step shows, pays, stores and
 * reports. The first group runs on small test levels whose rewards are 100 plus the level's index,
 * so a reward also tells which level is built; it moves from lobby to game to win or fail and
 * back. Many tests reload the player data midway, to prove that a value was stored and not just
 * held in memory. The last group boots the shipped level scene and plays one win and one fail in
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/GameCatalog.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/levels/Data/GameValues.hpp"
#include "game/levels/Managers/PlatformsManager.hpp"
#include "game/levels/UI/PopUps/WeaponItem.hpp"
#include "game/levels/UI/Screens/FailScreen.hpp"
#include "game/levels/UI/Screens/LobbyScreen.hpp"
#include "game/levels/UI/Screens/ShopScreen.hpp"
#include "game/levels/UI/Screens/WinScreen.hpp"
#include "levels/LevelsFixture.hpp"
#include "levels/ScreenFlowFixture.hpp"

namespace level_flow_test {
namespace {

using LevelGame::GameEvents;
using LevelGame::Data::GameValues;
using LevelGame::UI::Screens::FailScreen;
using LevelGame::UI::Screens::LobbyScreen;
using LevelGame::UI::Screens::ScreenType;
using LevelGame::UI::Screens::ShopScreen;
using LevelGame::UI::Screens::WinScreen;

class ScreenFlow : public ScreenFlowTest {
protected:
    // Needs the lobby to be showing, since the tap goes through hit-testing. Like Win below, it
    // must return void, because ASSERT macros can't be used in a function that returns a value.
    void Play() {
        TapAt(Part(ScreenOf<LobbyScreen>(), "PlayButton"));
        ASSERT_EQ(Shown(), ScreenType::Game);
    }
    void Win() {
        ClearLevel();
        // The win screen comes up with a delay after the level is cleared; 2.1 seconds covers it.
        World().Seconds(2.1f);
        ASSERT_EQ(Shown(), ScreenType::Win);
    }
};

TEST_F(ScreenFlow, AWonLevelPaysOnceKeepsItAndNextOpensTheLobbyOfTheNextLevel) {
    StartWithUi();
    EXPECT_EQ(TextOf(ScreenOf<LobbyScreen>(), "LevelText"), "LEVEL 1");
    Play();
    Win();
    const WinScreen& win = ScreenOf<WinScreen>();
    EXPECT_EQ(TextOf(win, "RewardText"), "+ 100");
    EXPECT_EQ(GameValues::GetCurrency(), 100) << "five money labels, one payment";
    // The balance is checked at once, but the labels only after this further wait, which gives
    // them time to show the new amount.
    World().Seconds(2.1f);
    const std::vector<std::string> labels = MoneyLabels();
    EXPECT_GE(labels.size(), 3u);
    for (const std::string& label : labels) EXPECT_EQ(label, "100");

    Screens().ActivateCertainScreen(ScreenType::Win);
    EXPECT_EQ(GameValues::GetCurrency(), 100) << "the same win shown again pays nothing more";
    EXPECT_EQ(TextOf(win, "RewardText"), "+ 100");

    // Loading again replaces the values in memory with the stored ones, so the next two checks
    // fail if the win was not saved.
    GameValues::LoadPlayerData();
    EXPECT_EQ(GameValues::GetCurrentLevel(), 1) << "the won level is stored at once";
    EXPECT_EQ(GameValues::GetCurrency(), 100);

    TapAt(Part(win, "NextButton"));
    EXPECT_EQ(Shown(), ScreenType::Lobby);
    EXPECT_EQ(BuiltReward(), 101) << "the second level of the cluster is built";
    // The stored level counts from 0 and the label from 1, so stored level 1 reads as "LEVEL 2".
    EXPECT_EQ(TextOf(ScreenOf<LobbyScreen>(), "LevelText"), "LEVEL 2");
    EXPECT_EQ(GameValues::GetCurrency(), 100);
}

TEST_F(ScreenFlow, AFailOffersTheSameLevelAgainAndItsHeadShotMoneyIsNotCarriedOver) {
    StartWithUi();
    Play();
    // Set by hand in place of real head shots. If it survived the retry, the later win would show
    // more than "+ 100".
    GameValues::HedshootCurrency = 20;
    GameEvents::Fail.Raise();
    ASSERT_EQ(Shown(), ScreenType::Fail);
    GameValues::LoadPlayerData();
    EXPECT_EQ(GameValues::GetLevelCount(), 1) << "a lost level is stored at once";

    // Subscribed after the fail, so it counts just what the retry button raises.
    Heard<> interstitial(GameEvents::ShowInterstitial);
    TapAt(Part(ScreenOf<FailScreen>(), "TryAgainButton"));
    EXPECT_EQ(Shown(), ScreenType::Lobby);
    EXPECT_EQ(interstitial.Raises.size(), 1u);
    EXPECT_EQ(BuiltReward(), 100) << "the same level again";
    EXPECT_EQ(GameValues::HedshootCurrency, 0);

    Play();
    Win();
    EXPECT_EQ(TextOf(ScreenOf<WinScreen>(), "RewardText"), "+ 100");
}

TEST_F(ScreenFlow, ATapBeforeTheLevelIsReportedIsNotTaken) {
    StartWithUi(R"({"levelCount":41})", false); // a count no earlier level of the process was reported with
    Heard<> started(GameEvents::StartGame);
    TapAt(Part(ScreenOf<LobbyScreen>(), "PlayButton"));
    EXPECT_EQ(Shown(), ScreenType::Lobby);
    EXPECT_TRUE(started.Raises.empty());
    // The log line shows that the tap reached the button and was refused; a tap that missed would
    // also leave the lobby open.
    EXPECT_TRUE(engine::Log::Contains("the tap to play is ignored"));
}

// One case for the win screen's unlock progress: the level counter to start from, the text
// expected after the win, and whether that win unlocks a weapon.
struct Unlocking {
    int         Counter; // before the win
    std::string Text;
    bool        Unlocks;
};
class UnlockProgress : public ScreenFlow, public testing::WithParamInterface<Unlocking> {};

TEST_P(UnlockProgress, TheWinScreenShowsItAndOnlyTheUnlockingWinHighlightsTheShop) {
    const Unlocking u = GetParam();
    // Starting from a stored counter reaches the wanted win in one round, without playing the
    // levels before it.
    StartWithUi(R"({"currentLevel":)" + std::to_string(u.Counter) + "}");
    Play();
    Win();
    const WinScreen& win = ScreenOf<WinScreen>();
    EXPECT_EQ(TextOf(win, "UnlockText"), u.Text);
    EXPECT_EQ(Part(win, "Vfx").activeSelf(), u.Unlocks);
    EXPECT_EQ(Part(win, "GoToShopButton").GetComponent<engine::Button>()->IsInteractable(), u.Unlocks);

    // Subscribed once the win screen is up, so the raise it counts comes from pressing Next and
    // not from the win itself.
    Heard<> unlocked(GameEvents::UnlockNewWeapon);
    Click(win, "NextButton");
    EXPECT_EQ(unlocked.Raises.size(), u.Unlocks ? 1u : 0u);
    EXPECT_EQ(Part(ScreenOf<LobbyScreen>(), "ShopHighlight").activeSelf(), u.Unlocks);
}
// The first unlock after level 0 is at 3. From counter 0 the win makes 1 of 3, shown as 33%; from
// counter 2 it makes 3 of 3, which is 100% and unlocks.
INSTANTIATE_TEST_SUITE_P(Wins, UnlockProgress,
                         testing::Values(Unlocking{0, "unlock 33%", false}, Unlocking{2, "unlock 100%", true}));

TEST_F(ScreenFlow, BuyingInTheShopAfterAWinChargesOnceStoresItAndTheNextLevelStartsWithTheWeapon) {
    // Counter 2 makes this the level that pays 102, and its win is the one that unlocks the second
    // weapon and so enables the shop button.
    StartWithUi(R"({"currentLevel":2,"softCurrency":500})");
    // The first weapon is equipped up front, so that the later checks can see the purchase replace
    // it.
    GameValues::SetCurrentEquipWeapon(content::levels::WeaponCatalogue().WeaponConfigs.front());
    Play();
    Win();
    Click(ScreenOf<WinScreen>(), "GoToShopButton");
    ASSERT_EQ(Shown(), ScreenType::Shop);
    EXPECT_EQ(BuiltReward(), 103) << "the next level is built on the way to the shop";

    // Both listeners start after the win, so they hear only what happens in the shop.
    Heard<int> charged(GameEvents::DecreaseSoftCurrency);
    Heard<>    equipped(GameEvents::EquipWeapon);
    ShopScreen& shop = ScreenOf<ShopScreen>();
    // The purchase applies to the selected item, so the second weapon has to be selected before
    // the buy button is clicked.
    shop.Weapons()[1]->OnSelectWeaponItem();
    Click(shop, "BuyWeaponButton");
    EXPECT_EQ(charged.Raises, std::vector<std::string>{"120"});
    EXPECT_EQ(equipped.Raises.size(), 1u);
    // 500 at the start plus 102 for the win minus the price of 120 leaves 482, the figure each
    // label must show below.
    EXPECT_EQ(GameValues::GetCurrency(), 500 + 102 - 120);
    World().Seconds(2.1f);
    for (const std::string& label : MoneyLabels()) EXPECT_EQ(label, "482");

    // Read back from the store: the first weapon must still be owned next to the new one, and the
    // new one equipped.
    GameValues::LoadPlayerData();
    EXPECT_EQ(GameValues::BoughtWeapons(), (std::vector<std::string>{"001", "002"}));
    EXPECT_EQ(GameValues::CurrentEquipWeapon(), LevelGame::Configs::Weapons::WeaponType::ColorGun);

    Click(shop, "CloseShopButton");
    EXPECT_EQ(Shown(), ScreenType::Lobby);
    Play();
    // The win raised the counter from 2 to 3, and the level number is counted from 1, hence 4.
    // Weapon 02 is the one just bought.
    EXPECT_TRUE(engine::Log::Contains("Level Number 4; Level Count 2; Level Loop 0; Level Random 0; Level Type normal; "
                                      "Level World N; Level Weapon 02;"));
}

TEST_F(ScreenFlow, TheRewardedAdButtonIsOfferedOnlyWhileAnAdServiceListensAndOnlyOnce) {
    StartWithUi();
    Play();
    Win();
    EXPECT_FALSE(Part(ScreenOf<WinScreen>(), "RewardButton").activeSelf()) << "nothing would grant its reward";
    Click(ScreenOf<WinScreen>(), "NextButton");

    // This listener plays the part of the ad service. It lives to the end of the test, so when the
    // button is hidden in the last round, the reason is its earlier use and not a lack of
    // listeners.
    Heard<const std::string&> ads(GameEvents::ShowRewardedAd);
    Play();
    Win();
    ASSERT_TRUE(Part(ScreenOf<WinScreen>(), "RewardButton").activeSelf());
    TapAt(Part(ScreenOf<WinScreen>(), "RewardButton"));
    EXPECT_EQ(ads.Raises, std::vector<std::string>{"level_finish"});
    // Hidden as soon as it is used, while the win screen is still open.
    EXPECT_FALSE(Part(ScreenOf<WinScreen>(), "RewardButton").activeSelf());
    Click(ScreenOf<WinScreen>(), "NextButton");
    Play();
    Win();
    EXPECT_FALSE(Part(ScreenOf<WinScreen>(), "RewardButton").activeSelf()) << "used once, it stays hidden";
}

TEST_F(ScreenFlow, ALevelStartClosesTheOpenSettingsPanel) {
    StartWithUi();
    const LobbyScreen& lobby = ScreenOf<LobbyScreen>();
    // The panel is opened and closed through its Canvas, so the test reads enabled() rather than
    // the entity's active state.
    auto* panel = Part(lobby, "SettingsPanel").GetComponent<engine::Canvas>();
    TapAt(Part(lobby, "SettingsButton"));
    ASSERT_TRUE(panel->enabled());
    // Raised directly, so that nothing but this event can have closed the panel.
    GameEvents::RefreshLevel.Raise();
    EXPECT_FALSE(panel->enabled());
}

TEST_F(ScreenFlow, TheBarReportsEachPlatformLeftAndAHundredForTheWin) {
    StartWithUi();
    Heard<float> progress(GameEvents::LevelProgressChanged);
    Play();
    // Reports platform 0 as left, which gives the 50; clearing the level gives the 100. The exact
    // list also shows that starting the level reports no progress.
    GameEvents::ChangeProgress.Raise(0);
    ClearLevel();
    EXPECT_EQ(progress.Raises, (std::vector<std::string>{"50", "100"}));
}

} // namespace
} // namespace level_flow_test

namespace levels_test {
namespace {

using LevelGame::UI::Screens::ScreenType;

// The shipped level scene, played through its screens.
class LevelSceneFlow : public LevelsTest {
protected:
    // The order matters: the base sets up the world, the profile must exist before the scene
    // boots, and three frames then let the scene settle before the first tap.
    void SetUp() override {
        LevelsTest::SetUp();
        CreateProfile();
        content::GameCatalog::Find("levels")->Boot();
        _world->Frames(3);
    }
    static LevelGame::UI::Screens::ScreensController& Screens() { return *LevelGame::UI::UiManager::Instance()->ScreensController(); }
    static ScreenType Shown() { return Screens().ActiveScreen()->ScreenType(); }
    void TapAt(const engine::Entity& control) {
        const engine::Vector2 at = control.GetComponent<engine::RectTransform>()->GetScreenRect().center();
        engine::InputFeed::FingerDown(0, at);
        _world->Frames(1);
        engine::InputFeed::FingerUp(0, at);
        _world->Frames(1);
    }
    // Finds the screen by its type value and searches it whether or not it is the one showing.
    static engine::Entity& Part(ScreenType type, const std::string& name) {
        for (const auto& screen : Screens().Screens())
            if (screen->ScreenType() == type) return level_flow_test::PartOf(*screen, name);
        throw std::runtime_error("no screen");
    }
    // Every enemy of the level dies, the last platform's once the player is there.
    void KillEveryEnemy() {
        auto* manager   = LevelGame::Managers::GameManager::Instance();
        auto& platforms = *manager->PlatformsManager();
        // The level needs at least one platform, because last is used as an index below.
        const int last  = static_cast<int>(platforms.Platforms.size()) - 1;
        for (int i = 0; i < last; ++i) {
            // A copy of the list, so the loop stays valid even if an enemy's death changes the
            // manager's own list.
            const LevelGame::EnemyList enemies = *platforms.Enemies[static_cast<std::size_t>(i)];
            for (const auto& enemy : enemies) enemy->Kill();
        }
        // The player is placed on the last platform and its enemies are activated before they are
        // killed, as they would be in play.
        manager->CurrentPlatform = last;
        LevelGame::GameEvents::ActivateLevelPartEnemy.Raise(last);
        const LevelGame::EnemyList enemies = *platforms.Enemies[static_cast<std::size_t>(last)];
        for (const auto& enemy : enemies) enemy->Kill();
    }
};

TEST_F(LevelSceneFlow, TapToPlayWinNextAndAFailWithTryAgain) {
    ASSERT_EQ(Shown(), ScreenType::Lobby);
    // Read before playing, because after Next the manager holds the following level's config.
    const int reward = LevelGame::Managers::GameManager::Instance()->LevelConfig().LevelReward;
    TapAt(Part(ScreenType::Lobby, "PlayButton"));
    ASSERT_EQ(Shown(), ScreenType::Game);
    EXPECT_TRUE(engine::Log::Contains("Level Started; Level Name level_1; Level Number 1;"));
    EXPECT_TRUE(engine::Log::Contains("Level World N; Level Weapon 01;")) << "the pistol, equipped by the weapon controller";
    KillEveryEnemy();
    _world->Seconds(2.5f);
    ASSERT_EQ(Shown(), ScreenType::Win);
    EXPECT_EQ(Part(ScreenType::Win, "RewardText").GetComponent<engine::Text>()->text(), "+ " + std::to_string(reward));
    EXPECT_EQ(LevelGame::Data::GameValues::GetCurrency(), reward);
    EXPECT_TRUE(engine::Log::Contains("Level Result Win"));

    TapAt(Part(ScreenType::Win, "NextButton"));
    ASSERT_EQ(Shown(), ScreenType::Lobby);
    EXPECT_EQ(LevelGame::Data::GameValues::GetCurrentLevel(), 1);
    EXPECT_EQ(Part(ScreenType::Lobby, "LevelText").GetComponent<engine::Text>()->text(), "LEVEL 2");

    // Kept only to compare addresses after the retry; it must not be dereferenced then, as the
    // level may be gone.
    const auto* levelBefore = LevelGame::Managers::GameManager::Instance()->LevelObject();
    TapAt(Part(ScreenType::Lobby, "PlayButton"));
    // The fail is raised by hand, with a frame to let the fail screen come up.
    LevelGame::GameEvents::Fail.Raise();
    _world->Frames(1);
    ASSERT_EQ(Shown(), ScreenType::Fail);
    TapAt(Part(ScreenType::Fail, "TryAgainButton"));
    ASSERT_EQ(Shown(), ScreenType::Lobby);
    EXPECT_NE(LevelGame::Managers::GameManager::Instance()->LevelObject(), levelBefore) << "built again";
    EXPECT_EQ(LevelGame::Data::GameValues::GetCurrentLevel(), 1) << "the same level";
    EXPECT_EQ(Part(ScreenType::Lobby, "LevelText").GetComponent<engine::Text>()->text(), "LEVEL 2");
}

} // namespace
} // namespace levels_test
