#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/levels/LevelsContent.hpp"
#include "content/levels/WeaponCatalogue.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/Text.hpp"
#include "game/levels/UI/PopUps/WeaponItem.hpp"
#include "game/levels/UI/Screens/ShopContentScaler.hpp"
#include "game/levels/UI/Screens/ShopScreen.hpp"
#include "levels/LevelsFixture.hpp"

namespace levels_test {
namespace {

using LevelGame::Data::GameValues;
using LevelGame::UI::PopUps::WeaponItem;
using LevelGame::UI::Screens::ShopContentScaler;
using LevelGame::UI::Screens::ShopScreen;

// The shipped shop template over a stored record; the catalogue's unlock levels are 0, 3, 6, 10 … and the
// second weapon ("002") costs 120.
class ShopTest : public LevelsTest {
protected:
    ShopScreen* _shop = nullptr;

    void Open(int money, int level, const std::string& bought = R"(["001"])") {
        Put(R"({"currentLevel":)" + std::to_string(level) + R"(,"softCurrency":)" + std::to_string(money) +
            R"(,"boughtWeapons":)" + bought + "}");
        CreateProfile();
        GameValues::SetCurrentEquipWeapon(content::levels::WeaponCatalogue().WeaponConfigs.front());
        content::levels::RegisterUIPrefabs();
        engine::Entity& page = _world->Instantiate("Prefabs/Levels/UI/Screens/ShopScreen");
        _world->Frames(1);
        _shop = page.GetComponent<ShopScreen>();
        ASSERT_NE(_shop, nullptr);
        ASSERT_EQ(_shop->Weapons().size(), 10u);
        _shop->Activate();
    }

    WeaponItem&     Item(int i) const { return *_shop->Weapons()[static_cast<std::size_t>(i)].Get(); }
    engine::Entity& Part(const char* name) const { return _shop->transform().Find(name)->entity(); }
    engine::Button& BuyButton() const { return *Part("BuyWeaponButton").GetComponent<engine::Button>(); }
    std::string     BuyCaption() const { return BuyButton().entity().GetComponentInChildren<engine::Text>()->text(); }
    void            Tap(int i) const { Item(i).OnSelectWeaponItem(); }
};

TEST_F(ShopTest, OpeningShowsTheEquippedBoughtWeaponForSaleAndLockedTiles) {
    Open(50, 4);
    const WeaponItem::Colors colors;
    EXPECT_EQ(_shop->ChoisedItem(), &Item(0));
    EXPECT_EQ(Item(0).BackgroundColor(), colors.Select);
    EXPECT_FALSE(Item(0).ShowsPrice()) << "a bought weapon has no price";

    EXPECT_TRUE(Item(1).IsActive) << "unlock level 3 is reached at counter 4";
    EXPECT_EQ(Item(1).BackgroundColor(), colors.Active);
    EXPECT_TRUE(Item(1).ShowsPrice());
    EXPECT_FALSE(Item(1).ShowsLock());

    EXPECT_FALSE(Item(2).IsActive);
    EXPECT_EQ(Item(2).BackgroundColor(), colors.Inactive);
    EXPECT_EQ(Item(2).OutlineColor(), colors.InactiveOutline);
    EXPECT_TRUE(Item(2).ShowsLock());
    EXPECT_FALSE(Item(2).ShowsPrice());
    EXPECT_FALSE(BuyButton().entity().activeSelf());
}

TEST_F(ShopTest, ALockedWeaponTellsAtWhichLevelItUnlocks) {
    Open(5000, 4);
    Tap(2);
    ASSERT_TRUE(Part("UnlockAtButton").activeSelf());
    EXPECT_EQ(Part("UnlockAtButton").GetComponentInChildren<engine::Text>()->text(), "Unlock\nat lvl 6");
    EXPECT_FALSE(BuyButton().entity().activeSelf()) << "not for sale before its level, whatever the money";
    EXPECT_FALSE(Part("RewardButton").activeSelf()) << "no ad service answers the reward button";
}

struct Affordability {
    int  Money;
    bool Enabled;
};
class BuyButtonTest : public ShopTest, public testing::WithParamInterface<Affordability> {};

TEST_P(BuyButtonTest, IsShownForAWeaponForSaleAndGreyWhenItIsTooDear) {
    Open(GetParam().Money, 4);
    Tap(1);
    ASSERT_TRUE(BuyButton().entity().activeSelf());
    EXPECT_EQ(BuyCaption(), "buy 120");
    EXPECT_EQ(BuyButton().IsInteractable(), GetParam().Enabled);
    EXPECT_EQ(BuyButton().currentTint(), GetParam().Enabled ? engine::Color::white : ShopScreen::DisabledTint);
    EXPECT_FALSE(Part("UnlockAtButton").activeSelf());
}
INSTANTIATE_TEST_SUITE_P(Money, BuyButtonTest, testing::Values(Affordability{90, false}, Affordability{119, false},
                                                              Affordability{120, true}, Affordability{500, true}));

TEST_F(ShopTest, BuyingTakesThePriceOnceOwnsAndEquipsTheWeaponAndStoresTheRecordAtOnce) {
    Open(120, 4);
    Tap(1);
    _shop->OnClickBuyButton();

    EXPECT_EQ(GameValues::GetCurrency(), 0);
    EXPECT_EQ(GameValues::BoughtWeapons(), (std::vector<std::string>{"001", "002"}));
    EXPECT_TRUE(Item(1).IsBought);
    EXPECT_FALSE(Item(1).ShowsPrice());
    EXPECT_EQ(Item(1).BackgroundColor(), WeaponItem::Colors{}.Select);
    EXPECT_EQ(Item(0).BackgroundColor(), WeaponItem::Colors{}.Active) << "the pistol is no longer equipped";
    EXPECT_EQ(GameValues::CurrentEquipWeapon(), LevelGame::Configs::Weapons::WeaponType::ColorGun);
    EXPECT_FALSE(BuyButton().entity().activeSelf());

    ASSERT_TRUE(Stored().has_value());
    EXPECT_NE(Stored()->find(R"("softCurrency":0,)"), std::string::npos) << "a purchase does not wait for the next focus loss";
    EXPECT_NE(Stored()->find(R"("currentEquipWeapon":1,"boughtWeapons":["001","002"])"), std::string::npos) << *Stored();

    _shop->OnClickBuyButton();
    EXPECT_EQ(GameValues::BoughtWeapons().size(), 2u) << "a second tap buys nothing";
}

TEST_F(ShopTest, TooLittleMoneyBuysNothingAndStoresNothing) {
    Open(119, 4);
    const auto before = Stored();
    Tap(1);
    _shop->OnClickBuyButton();
    EXPECT_EQ(GameValues::GetCurrency(), 119);
    EXPECT_EQ(GameValues::BoughtWeapons(), std::vector<std::string>{"001"});
    EXPECT_FALSE(Item(1).IsBought);
    EXPECT_EQ(Stored(), before);
}

TEST_F(ShopTest, SelectingABoughtWeaponEquipsItAndThePreviousOneLooksAvailableAgain) {
    Open(0, 4, R"(["001","002"])");
    EXPECT_TRUE(Item(1).IsBought);
    Tap(1);
    EXPECT_EQ(GameValues::CurrentEquipWeapon(), LevelGame::Configs::Weapons::WeaponType::ColorGun);
    EXPECT_EQ(Item(1).BackgroundColor(), WeaponItem::Colors{}.Select);
    EXPECT_EQ(Item(0).BackgroundColor(), WeaponItem::Colors{}.Active);
    EXPECT_EQ(Item(0).OutlineColor(), engine::Color::white);
    EXPECT_FALSE(BuyButton().entity().activeSelf());

    _shop->Activate();
    EXPECT_EQ(_shop->ChoisedItem(), &Item(1)) << "the shop opens on the weapon equipped last";
}

TEST_F(ShopTest, AnEquippedWeaponTheShopDoesNotListSelectsNothingAndHidesTheBuyButton) {
    Open(5000, 4);
    auto stranger = content::levels::WeaponCatalogue().WeaponConfigs[1];
    stranger.id   = "999";
    GameValues::SetCurrentEquipWeapon(stranger);
    _shop->Activate();
    EXPECT_EQ(_shop->ChoisedItem(), nullptr);
    EXPECT_FALSE(BuyButton().entity().activeSelf());
    for (int i = 0; i < 10; ++i) EXPECT_NE(Item(i).BackgroundColor(), WeaponItem::Colors{}.Select) << i;
    _shop->OnClickBuyButton();
    EXPECT_EQ(GameValues::GetCurrency(), 5000);
}

struct ScreenShape {
    int                            Width, Height;
    std::optional<engine::Vector2> Cell;
    float                          Scale;
};
class ShopGridTest : public testing::TestWithParam<ScreenShape> {};

TEST_P(ShopGridTest, CellsAndTileScaleFollowTheScreenShape) {
    const ScreenShape s      = GetParam();
    const auto        layout = ShopContentScaler::LayoutFor(s.Width, s.Height);
    EXPECT_EQ(layout.CellSize, s.Cell);
    EXPECT_EQ(layout.ItemScale, s.Scale);
}
INSTANTIATE_TEST_SUITE_P(Shapes, ShopGridTest,
                         testing::Values(ScreenShape{1080, 1920, engine::Vector2(429, 256), 1.0f},  // tall phone
                                         ScreenShape{540, 960, engine::Vector2(429, 256), 1.0f},    // default window
                                         ScreenShape{1536, 2048, engine::Vector2(772, 460), 1.8f},  // tablet
                                         ScreenShape{1280, 720, engine::Vector2(772, 460), 1.8f},   // desktop
                                         ScreenShape{1000, 1450, std::nullopt, 1.0f},               // in between
                                         ScreenShape{1000, 1500, engine::Vector2(429, 256), 1.0f},  // 1.5 is tall
                                         ScreenShape{1000, 1400, engine::Vector2(772, 460), 1.8f})); // 1.4 is wide

TEST_F(ShopTest, TheGridFollowsTheWindowWhenItsShapeChanges) {
    Open(0, 0);
    auto* grid = _shop->transform().Find("Content")->entity().GetComponent<engine::GridLayoutGroup>();
    engine::Screen::SetSize(1280, 720);
    _world->Frames(1);
    EXPECT_EQ(grid->cellSize(), engine::Vector2(772, 460));
    EXPECT_EQ(Item(3).transform().localScale(), engine::Vector3(1.8f, 1.8f, 1.8f));
    engine::Screen::SetSize(540, 960);
    _world->Frames(1);
    EXPECT_EQ(grid->cellSize(), engine::Vector2(429, 256));
    EXPECT_EQ(Item(3).transform().localScale(), engine::Vector3(1, 1, 1));
}

} // namespace
} // namespace levels_test
