// The level player's decisions on each screen, from what it sees.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/LevelAutoplayPolicy.hpp"

namespace {

using app::autoplay::EnemyTarget;
using app::autoplay::LevelAutoplayPolicy;
using app::autoplay::LevelButton;
using app::autoplay::LevelScreen;
using app::autoplay::LevelScreenView;
using app::autoplay::LevelView;
using app::autoplay::ShopTile;
using app::autoplay::WorldTarget;
using engine::Vector2;

// Buttons are laid out in a row with x raised before each use, so the first lies at x 20, the
// second at 30, and so on. All of them start enabled. A test that needs a disabled button adds it
// by hand.
LevelScreenView On(LevelScreen screen, std::initializer_list<const char*> buttons, int money = 0, int won = 0) {
    LevelScreenView view;
    view.Screen = screen;
    float x     = 10.0f;
    for (const char* name : buttons) view.Buttons.push_back(LevelButton{name, Vector2(x += 10.0f, 5.0f), true});
    view.Money     = money;
    view.WonLevels = won;
    // The shipped catalogue's start: the pistol owned, the second weapon at level 3 for 120.
    view.Tiles = {ShopTile{"001", 0, 0, false, true}, ShopTile{"002", 120, 3}, ShopTile{"003", 250, 6}};
    return view;
}

// The name of the tap the policy chooses, or "-" when it chooses none. The policy is passed by
// reference because asking can change it: several tests ask the same policy repeatedly and depend
// on what it remembers.
std::string What(LevelAutoplayPolicy& policy, const LevelScreenView& screen, const LevelView& level = {}) {
    const auto tap = policy.ChooseTap(screen, level);
    return tap ? tap->What : "-";
}

// The id is built into the tap point, so a test can tell from x alone which enemy was aimed at:
// enemy 1 is at x 100, enemy 2 at 200. Head and body share that x and differ in y.
EnemyTarget Enemy(std::uintptr_t id, float fromPlayer) {
    EnemyTarget e;
    e.Id         = id;
    e.FromPlayer = fromPlayer;
    e.Body       = WorldTarget{Vector2(100.0f * static_cast<float>(id), 300.0f), fromPlayer};
    e.Head       = WorldTarget{Vector2(100.0f * static_cast<float>(id), 400.0f), fromPlayer};
    return e;
}

TEST(LevelAutoplayPolicy, TheButtonOfEachScreen) {
    struct Case {
        LevelScreenView Screen;
        std::string     Tap;
    };
    // The second weapon needs both 120 money and three won levels, so the first two rows each miss
    // one condition and the third just meets both. In the shop row 50 money buys nothing, so the
    // shop is closed although the buy button is enabled.
    const Case cases[] = {
        {On(LevelScreen::Lobby, {"ShopButton", "PlayButton"}, 119, 3), "PlayButton"},  // one short of the next weapon
        {On(LevelScreen::Lobby, {"ShopButton", "PlayButton"}, 120, 2), "PlayButton"},  // affordable, still locked
        {On(LevelScreen::Lobby, {"ShopButton", "PlayButton"}, 120, 3), "ShopButton"},
        {On(LevelScreen::Win, {"RewardButton", "GoToShopButton", "NextButton"}), "NextButton"},
        {On(LevelScreen::Fail, {"TryAgainButton"}), "TryAgainButton"},
        {On(LevelScreen::Shop, {"CloseShopButton", "BuyWeaponButton"}, 50, 3), "CloseShopButton"},
        {On(LevelScreen::None, {"PlayButton"}), "-"},
    };
    for (const Case& c : cases) {
        // A new policy for each case, so nothing remembered from one screen affects the next.
        LevelAutoplayPolicy policy(1);
        EXPECT_EQ(What(policy, c.Screen), c.Tap) << app::autoplay::ToString(c.Screen.Screen) << " with " << c.Screen.Money;
    }
}

TEST(LevelAutoplayPolicy, InTheShopItSelectsTheAffordableWeaponThenBuysIt) {
    LevelAutoplayPolicy policy(1);
    // 130 money covers the second weapon at 120 but not the third at 250, so one purchase is
    // possible.
    LevelScreenView     shop = On(LevelScreen::Shop, {"CloseShopButton", "BuyWeaponButton"}, 130, 3);
    shop.Tiles[1].Tappable   = true;
    EXPECT_EQ(What(policy, shop), "weapon 002");
    // No game runs here, so the test itself sets on the tile what each tap would have brought
    // about.
    shop.Tiles[1].Selected = true;
    EXPECT_EQ(What(policy, shop), "BuyWeaponButton");
    shop.Tiles[1].Bought = true;
    EXPECT_EQ(What(policy, shop), "CloseShopButton") << "bought and equipped: back to the lobby";
}

TEST(LevelAutoplayPolicy, AGreyBuyButtonOrAShopThatDoesNotAnswerIsLeft) {
    LevelAutoplayPolicy policy(1);
    LevelScreenView     shop = On(LevelScreen::Shop, {"CloseShopButton"}, 130, 3);
    shop.Buttons.push_back(LevelButton{"BuyWeaponButton", Vector2(1, 1), false});
    // The tile is already selected, which makes buying the next step; the disabled button is what
    // stops it.
    shop.Tiles[1].Tappable = shop.Tiles[1].Selected = true;
    EXPECT_EQ(What(policy, shop), "CloseShopButton");
    // From here the tile never shows as selected, however often it is tapped. The policy has to
    // give up within 20 asks instead of tapping it for good; just the last answer is checked.
    shop.Tiles[1].Selected = false;
    std::string last;
    for (int i = 0; i < 20; ++i) last = What(policy, shop);
    EXPECT_EQ(last, "CloseShopButton");
}

// Three levels lost in a row with the newest weapon: the player steps back to the owned weapon before it.
TEST(LevelAutoplayPolicy, AfterThreeLossesInARowItEquipsTheOwnedWeaponBeforeTheEquippedOne) {
    LevelAutoplayPolicy policy(1);
    // With no money nothing can be bought, so a tap on the shop button here can only mean a change
    // of weapon.
    LevelScreenView     lobby = On(LevelScreen::Lobby, {"ShopButton", "PlayButton"}, 0, 9);
    lobby.Tiles[1].Bought = lobby.Tiles[2].Bought = true;
    lobby.Equipped                                = "003";
    // Each loss goes through the lobby, as in play, so returning there must not clear the count of
    // losses.
    auto lose = [&](int times) {
        for (int i = 0; i < times; ++i) {
            policy.ScreenChanged(LevelScreen::Fail);
            policy.ScreenChanged(LevelScreen::Lobby);
        }
    };
    lose(2);
    policy.ScreenChanged(LevelScreen::Win); // a win between the losses starts the count again
    lose(2);
    EXPECT_EQ(What(policy, lobby), "PlayButton") << "two losses in a row are not enough";
    lose(1);
    EXPECT_EQ(What(policy, lobby), "ShopButton");

    // The copy keeps the bought tiles and "003" as the equipped weapon, so the owned weapon before
    // it is "002".
    LevelScreenView shop = lobby;
    shop.Screen          = LevelScreen::Shop;
    shop.Buttons         = {LevelButton{"CloseShopButton", Vector2(1, 1), true}};
    for (ShopTile& tile : shop.Tiles) tile.Tappable = true;
    policy.ScreenChanged(LevelScreen::Shop);
    EXPECT_EQ(What(policy, shop), "weapon 002");
    shop.Equipped = "002";
    EXPECT_EQ(What(policy, shop), "CloseShopButton");
    policy.ScreenChanged(LevelScreen::Lobby);
    // With the weapon changed, the three losses are used up and no longer send the player to the
    // shop.
    lobby.Equipped = "002";
    EXPECT_EQ(What(policy, lobby), "PlayButton");

    // Round from the first weapon to the last one owned; with one weapon owned there is nothing to change to.
    shop.Equipped = "001";
    EXPECT_EQ(LevelAutoplayPolicy::OtherOwnedWeapon(shop)->Id, "003");
    LevelScreenView alone = On(LevelScreen::Lobby, {"ShopButton", "PlayButton"});
    alone.Equipped        = "001";
    // Of the tiles On() supplies just the first is owned, so the result is null; callers must
    // check before using it.
    EXPECT_EQ(LevelAutoplayPolicy::OtherOwnedWeapon(alone), nullptr);
    LevelAutoplayPolicy single(1);
    for (int i = 0; i < 3; ++i) single.ScreenChanged(LevelScreen::Fail);
    EXPECT_EQ(What(single, alone), "PlayButton");
}

TEST(LevelAutoplayPolicy, DuringPlayItShootsEnemiesNeverAButtonAndKeepsToOnePortal) {
    LevelAutoplayPolicy   policy(7);
    const LevelScreenView game = On(LevelScreen::Game, {"SettingsButton"});
    EXPECT_EQ(What(policy, game), "-") << "nothing to shoot while running on";

    LevelView level;
    level.Enemies = {Enemy(1, 8.0f), Enemy(2, 9.0f)};
    std::set<std::string> aims;
    // The aim varies from one ask to the next, so it takes many asks to see both head and body.
    for (int i = 0; i < 40; ++i) {
        const auto tap = policy.ChooseTap(game, level);
        ASSERT_TRUE(tap);
        EXPECT_EQ(tap->Point.x, 100.0f) << "the nearest enemy";
        aims.insert(tap->What);
    }
    EXPECT_EQ(aims, (std::set<std::string>{"head", "body"})) << "mostly the head, now and then the body";

    // Once at an enemy, it stays at it while another is only a little closer.
    level.Enemies = {Enemy(2, 7.5f), Enemy(1, 8.0f)};
    // Enemy 2 is now nearer by 0.5 and listed first, yet the aim stays on enemy 1. With a lead of
    // 4 below, it switches.
    EXPECT_EQ(policy.ChooseTap(game, level)->Point.x, 100.0f);
    level.Enemies = {Enemy(2, 4.0f), Enemy(1, 8.0f)};
    EXPECT_EQ(policy.ChooseTap(game, level)->Point.x, 200.0f) << "a much closer one draws the aim";

    level.Enemies.clear();
    // The portals are equally far away, so distance cannot decide between them.
    level.Portals = {WorldTarget{Vector2(10, 10), 20}, WorldTarget{Vector2(20, 10), 20}, WorldTarget{Vector2(30, 10), 20}};
    const std::string portal = What(policy, game, level);
    EXPECT_EQ(portal.rfind("portal ", 0), 0u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(What(policy, game, level), portal) << "the first choice stands";
}

TEST(LevelAutoplayPolicy, SeedsChooseDifferentPortalsAndStarsButEachSeedTheSame) {
    LevelView portals;
    portals.Portals = {WorldTarget{Vector2(10, 10), 20}, WorldTarget{Vector2(20, 10), 20}, WorldTarget{Vector2(30, 10), 20}};
    const LevelScreenView game = On(LevelScreen::Game, {});
    std::set<std::string> chosen;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        // Two policies with the same seed must agree. They are made anew for each seed because a
        // policy keeps to its first portal.
        LevelAutoplayPolicy a(seed), b(seed);
        const std::string   choice = What(a, game, portals);
        EXPECT_EQ(choice, What(b, game, portals));
        chosen.insert(choice);
    }
    // Twelve seeds must between them reach all three portals, so the choice cannot be a fixed one.
    EXPECT_EQ(chosen.size(), 3u);
}

TEST(LevelAutoplayPolicy, RateUsIsAnsweredWithSeededStarsOrNoThanks) {
    const LevelScreenView rateUs = On(LevelScreen::RateUs, {"Star1", "Star2", "Star3", "Star4", "Star5", "RateButton", "NoThanksButton"});
    std::set<std::string> answers;
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        LevelAutoplayPolicy policy(seed);
        const std::string   first = What(policy, rateUs);
        if (first == "NoThanksButton") {
            // Declining takes a single tap, so there is no second step to check.
            answers.insert(first);
            continue;
        }
        ASSERT_EQ(first.rfind("Star", 0), 0u) << first;
        answers.insert(first);
        // The view is the same as for the first tap, so the policy itself must remember that a
        // star was given.
        EXPECT_EQ(What(policy, rateUs), "RateButton") << "a star, then rate";
    }
    // Six answers are possible, five stars and the refusal; one may be absent from the 30 seeds.
    EXPECT_GE(answers.size(), 5u) << "several ratings across seeds";
}

} // namespace
