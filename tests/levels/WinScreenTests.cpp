/*
 * Drives the win screen through a stored profile and a made-up weapon catalogue, then reads back
 * the texts, images and buttons a player would see. Win does the whole setup and has to come first
 * in a test, because the other helpers read the page it creates. The expected percentages follow
 * from the current level's place between two unlock levels, and the money tests compare the
 * screen, the profile in memory and the stored save.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/levels/LevelsContent.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/levels/UI/Screens/WinScreen.hpp"
#include "levels/LevelsFixture.hpp"

namespace levels_test {
namespace {

using LevelGame::Configs::Weapons::WeaponDataConfig;
using LevelGame::Data::GameValues;
using LevelGame::UI::Screens::WinScreen;

// Builds one weapon per unlock level and puts the level into its id and sprite name, so {0, 3}
// gives "w0" with "Weapon0" and "w3" with "Weapon3". A test can then tell from the sprite which
// weapon the screen chose.
std::vector<WeaponDataConfig> Catalogue(std::vector<int> unlockLevels) {
    std::vector<WeaponDataConfig> catalogue;
    for (int level : unlockLevels) {
        WeaponDataConfig weapon;
        weapon.id          = "w" + std::to_string(level);
        weapon.unlockLevel = level;
        weapon.weaponImage = engine::Sprite{"Weapon" + std::to_string(level), {}, engine::Vector2(512, 256)};
        catalogue.push_back(weapon);
    }
    return catalogue;
}

// The shipped win screen after the c-th won level.
class WinScreenTest : public LevelsTest {
protected:
    WinScreen*      _win  = nullptr;
    engine::Entity* _page = nullptr;

    // The save is written before CreateProfile, so the profile starts from these values. The
    // catalogue, the reward and the head-shot money are all set before Activate, which fills the
    // screen and pays out. HedshootCurrency is static, so it is set on each call and nothing
    // carries over from an earlier test.
    void Win(int c, std::vector<int> unlockLevels, int levelReward = 50, int hedshoot = 0, int money = 0) {
        Put(R"({"currentLevel":)" + std::to_string(c) + R"(,"softCurrency":)" + std::to_string(money) + "}");
        CreateProfile();
        content::levels::RegisterUIPrefabs();
        _page = &_world->Instantiate("Prefabs/Levels/UI/Screens/WinScreen");
        _world->Frames(1);
        _win = _page->GetComponent<WinScreen>();
        ASSERT_NE(_win, nullptr);
        _win->SetWeaponDataConfigs(Catalogue(std::move(unlockLevels)));
        _win->SetLevelReward(levelReward);
        GameValues::HedshootCurrency = hedshoot;
        _win->Activate();
    }
    // Takes one path segment per turn: for "FillBox/UnlockText" the loop steps into FillBox and
    // leaves "UnlockText" for the final Find. Parts below an inactive parent are reached too,
    // which the test past the last weapon relies on.
    engine::Entity& Part(const char* path) const {
        engine::Transform* t = &_page->transform();
        std::string        rest(path);
        for (std::size_t slash; (slash = rest.find('/')) != std::string::npos; rest = rest.substr(slash + 1))
            t = t->Find(rest.substr(0, slash));
        return t->Find(rest)->entity();
    }
    std::string Text(const char* path) const { return Part(path).GetComponent<engine::Text>()->text(); }
    bool        ShopEnabled() const { return Part("GoToShopButton").GetComponent<engine::Button>()->IsInteractable(); }
};

TEST_F(WinScreenTest, OneWinOfThreeTowardsTheNextWeaponShowsAThirdAndNoEffect) {
    // Level 1 lies between the unlock levels 0 and 3, so progress is (1 - 0) / (3 - 0), a third,
    // shown as 33%.
    Win(1, {0, 3, 6});
    EXPECT_EQ(Text("FillBox/UnlockText"), "unlock 33%");
    EXPECT_NEAR(Part("FillBox/UnlockWeaponImage").GetComponent<engine::Image>()->fillAmount(), 1.0f / 3.0f, 1e-6f);
    EXPECT_EQ(Part("FillBox/UnlockWeaponImage").GetComponent<engine::Image>()->sprite().Name, "Weapon3");
    EXPECT_FALSE(Part("Vfx").activeSelf());
    EXPECT_FALSE(ShopEnabled());
    EXPECT_FALSE(_win->UnlocksWithThisWin());
}

TEST_F(WinScreenTest, TheWinThatUnlocksAWeaponShowsAHundredTheEffectAndTheShopButton) {
    // Level 3 equals the second unlock level, so that weapon still counts as the next one and
    // progress is 3 / 3.
    Win(3, {0, 3, 6});
    EXPECT_EQ(Text("FillBox/UnlockText"), "unlock 100%");
    EXPECT_TRUE(Part("Vfx").activeSelf());
    EXPECT_TRUE(ShopEnabled());
    EXPECT_TRUE(_win->UnlocksWithThisWin());
    _win->Deactivate();
    EXPECT_FALSE(ShopEnabled());
    EXPECT_FALSE(Part("Vfx").activeSelf());
}

TEST_F(WinScreenTest, PastTheLastWeaponOnlyTheRewardIsShown) {
    // No unlock level reaches 9, so there is no next weapon and the fill box is hidden.
    Win(9, {0, 3, 6});
    EXPECT_FALSE(_win->NextWeapon().has_value());
    EXPECT_FALSE(Part("FillBox").activeSelf());
    EXPECT_FALSE(Part("FillBox/UnlockWeaponImage").GetComponent<engine::Image>()->enabled());
    EXPECT_EQ(Text("Reward/RewardText"), "+ 50");
}

TEST_F(WinScreenTest, AFirstWeaponWithNoEarlierOneCountsFromLevelZero) {
    // With no weapon before the one at level 2, counting starts at 0: (1 - 0) / (2 - 0) is one
    // half.
    Win(1, {2, 5});
    EXPECT_EQ(Text("FillBox/UnlockText"), "unlock 50%");
    EXPECT_EQ(WinScreen::UnlockProgress(Catalogue({2, 5}), 1), 0.5f);
}

TEST_F(WinScreenTest, TheRewardAddsTheHeadShotMoneyIsPaidOnceAndResetsTheHeadShots) {
    // The level's 50 and the head shots' 20 make 70, and the 100 already owned become 170. The
    // head-shot money is back at zero afterwards, so it can't be paid again with the next win.
    Win(1, {0, 3, 6}, 50, 20, 100);
    EXPECT_EQ(Text("Reward/RewardText"), "+ 70");
    EXPECT_EQ(Text("HedshootText"), "incl. head shots + 20");
    EXPECT_EQ(_win->PaidReward(), 70);
    EXPECT_EQ(GameValues::HedshootCurrency, 0);
    EXPECT_EQ(GameValues::GetCurrency(), 170);
    EXPECT_NE(Stored()->find(R"("softCurrency":170)"), std::string::npos) << "a won level's money is kept at once";
    EXPECT_FALSE(Part("RewardButton").activeSelf()) << "nothing grants a rewarded ad's reward";
}

} // namespace
} // namespace levels_test
