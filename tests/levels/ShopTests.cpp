/*
 * Checks the weapon shop from the stored record through to what its tiles and buttons show, and
 * the tile grid's arithmetic apart from it. The shop tests write a record, create the profile from
 * it, open the shipped page and then call the tap handlers directly. They read the outcome in
 * three places: the tiles, the game values in memory and the record in storage. The grid tests
 * call the fitting function with plain sizes and need no world, except the last one, which resizes
 * the window under a live shop.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/levels/LevelsContent.hpp"
#include "content/levels/WeaponCatalogue.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasFit.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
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
    // Null until Open has run, so each test calls Open before it uses any helper below.
    ShopScreen* _shop = nullptr;

    // Open(50, 4) stores a record with currentLevel 4, softCurrency 50 and weapon 001 bought. The
    // order matters: the record has to be there before the profile is created, and the prefabs
    // registered before the page is instantiated. Activate comes last, as it selects the weapon
    // equipped by then.
    void Open(int money, int level, const std::string& bought = R"(["001"])") {
        Put(R"({"currentLevel":)" + std::to_string(level) + R"(,"softCurrency":)" + std::to_string(money) +
            R"(,"boughtWeapons":)" + bought + "}");
        CreateProfile();
        GameValues::SetCurrentEquipWeapon(content::levels::WeaponCatalogue().WeaponConfigs.front());
        content::levels::RegisterUIPrefabs();
        engine::Entity& page = _world->Instantiate("Prefabs/Levels/UI/Screens/ShopScreen");
        // The page gets a frame before its list of tiles is read.
        _world->Frames(1);
        _shop = page.GetComponent<ShopScreen>();
        ASSERT_NE(_shop, nullptr);
        ASSERT_EQ(_shop->Weapons().size(), 10u);
        _shop->Activate();
    }

    WeaponItem&     Item(int i) const { return *_shop->Weapons()[static_cast<std::size_t>(i)].Get(); }
    // Looks the part up by name below the shop's own transform and dereferences the result, so the
    // name must exist in the template.
    engine::Entity& Part(const char* name) const { return _shop->transform().Find(name)->entity(); }
    engine::Button& BuyButton() const { return *Part("BuyWeaponButton").GetComponent<engine::Button>(); }
    std::string     BuyCaption() const { return BuyButton().entity().GetComponentInChildren<engine::Text>()->text(); }
    // Calls the tile's handler itself, so no pointer position or canvas hit is involved.
    void            Tap(int i) const { Item(i).OnSelectWeaponItem(); }
};

// At level 4 the first three tiles cover the three states: 001 is bought and equipped, 002 with
// unlock level 3 is for sale, and the third with unlock level 6 is locked. Money plays no part
// here, as 50 would not pay for 002, which still shows as for sale.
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
    // Hidden because the selected weapon is already owned.
    EXPECT_FALSE(BuyButton().entity().activeSelf());
}

// The third weapon unlocks at 6 and the counter is 4, so even 5000 in money brings up the level
// notice and not the buy button.
TEST_F(ShopTest, ALockedWeaponTellsAtWhichLevelItUnlocks) {
    Open(5000, 4);
    Tap(2);
    ASSERT_TRUE(Part("UnlockAtButton").activeSelf());
    EXPECT_EQ(Part("UnlockAtButton").GetComponentInChildren<engine::Text>()->text(), "Unlock\nat lvl 6");
    EXPECT_FALSE(BuyButton().entity().activeSelf()) << "not for sale before its level, whatever the money";
    EXPECT_FALSE(Part("RewardButton").activeSelf()) << "no ad service answers the reward button";
}

// One amount of money and whether the buy button should react at that amount.
struct Affordability {
    int  Money;
    bool Enabled;
};
// ShopTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class BuyButtonTest : public ShopTest, public testing::WithParamInterface<Affordability> {};

TEST_P(BuyButtonTest, IsShownForAWeaponForSaleAndGreyWhenItIsTooDear) {
    Open(GetParam().Money, 4);
    Tap(1);
    ASSERT_TRUE(BuyButton().entity().activeSelf());
    EXPECT_EQ(BuyCaption(), "buy 120");
    EXPECT_EQ(BuyButton().IsInteractable(), GetParam().Enabled);
    // The colour is checked beside the interactable flag, since the player sees only the tint.
    EXPECT_EQ(BuyButton().currentTint(), GetParam().Enabled ? engine::Color::white : ShopScreen::DisabledTint);
    EXPECT_FALSE(Part("UnlockAtButton").activeSelf());
}
// 119 and 120 stand on either side of the price: having exactly 120 is enough.
INSTANTIATE_TEST_SUITE_P(Money, BuyButtonTest, testing::Values(Affordability{90, false}, Affordability{119, false},
                                                              Affordability{120, true}, Affordability{500, true}));

// Starts with exactly the price, so 120 - 120 leaves 0 and a second charge could not go unnoticed.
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
    // The searched text fixes the order of the fields as well as their values; the equipped weapon
    // is stored as a number, 1 for ColorGun.
    EXPECT_NE(Stored()->find(R"("currentEquipWeapon":1,"boughtWeapons":["001","002"])"), std::string::npos) << *Stored();

    // The weapon is still selected at this point, so the handler has to notice by itself that it
    // is owned.
    _shop->OnClickBuyButton();
    EXPECT_EQ(GameValues::BoughtWeapons().size(), 2u) << "a second tap buys nothing";
}

// The handler is called directly although the button would be grey, so the price check has to hold
// inside the handler too. The record is taken before the tap, which shows that selecting a weapon
// for sale stores nothing either.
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

// With no money at all, a tap on an owned weapon equips it at once, without the buy button.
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

// The stranger is a copy of the second weapon with only its id changed. That it matches no tile
// shows that the shop finds the equipped weapon by id and not by its other data.
TEST_F(ShopTest, AnEquippedWeaponTheShopDoesNotListSelectsNothingAndHidesTheBuyButton) {
    Open(5000, 4);
    auto stranger = content::levels::WeaponCatalogue().WeaponConfigs[1];
    stranger.id   = "999";
    GameValues::SetCurrentEquipWeapon(stranger);
    _shop->Activate();
    EXPECT_EQ(_shop->ChoisedItem(), nullptr);
    EXPECT_FALSE(BuyButton().entity().activeSelf());
    for (int i = 0; i < 10; ++i) EXPECT_NE(Item(i).BackgroundColor(), WeaponItem::Colors{}.Select) << i;
    // With nothing selected the handler has no weapon to sell, and the money stays as it was.
    _shop->OnClickBuyButton();
    EXPECT_EQ(GameValues::GetCurrency(), 5000);
}

// A room for the grid, the number of tiles to place in it and the name the case gets in the test
// output.
struct GridRoom {
    const char*     Name;
    engine::Vector2 Area;
    int             Count;
};
class ShopGridTest : public testing::TestWithParam<GridRoom> {
protected:
    // Tile size and gaps before scaling. Only the tile is scaled; the gaps keep their size.
    static constexpr engine::Vector2 Tile    = engine::Vector2(429, 256);
    static constexpr engine::Vector2 Spacing = engine::Vector2(14, 10);

    // Rows are rounded up: 10 tiles in 3 columns need (10 + 2) / 3 = 4 rows. There is one gap
    // fewer than there are tiles in each direction, and the 0.01 absorbs float rounding. The
    // column count must be at least 1.
    static bool Fits(engine::Vector2 area, float scale, int columns, int count) {
        const int rows = (count + columns - 1) / columns;
        return columns * Tile.x * scale + (columns - 1) * Spacing.x <= area.x + 0.01f &&
               rows * Tile.y * scale + (rows - 1) * Spacing.y <= area.y + 0.01f;
    }
};

// Every tile inside the room, and no larger tiles would fit in any number of columns.
TEST_P(ShopGridTest, TheTilesFillTheRoomAsFarAsTheyFitWhole) {
    // For the Phone room, 2 columns of 5 rows allow a scale of (1330 - 40) / (5 * 256), about
    // 1.008, with the height as the limit. One column would allow about 0.48 and three about 0.79.
    const GridRoom room   = GetParam();
    const auto     layout = ShopContentScaler::Fit(room.Area, Tile, Spacing, room.Count);
    EXPECT_EQ(layout.CellSize, Tile * layout.ItemScale);
    EXPECT_TRUE(Fits(room.Area, layout.ItemScale, layout.Columns, room.Count)) << layout.Columns << " at " << layout.ItemScale;
    EXPECT_LE(layout.ItemScale, ShopContentScaler::MaxItemScale);
    // At the cap larger tiles may well fit, so the search for a better layout makes sense only
    // below it. One percent is a step clearly above the rounding slack in Fits.
    if (layout.ItemScale < ShopContentScaler::MaxItemScale) {
        for (int columns = 1; columns <= room.Count; ++columns) {
            EXPECT_FALSE(Fits(room.Area, layout.ItemScale * 1.01f, columns, room.Count)) << columns << " columns";
        }
    }
}
INSTANTIATE_TEST_SUITE_P(Rooms, ShopGridTest,
                         testing::Values(GridRoom{"Phone", engine::Vector2(1040, 1330), 10},
                                         GridRoom{"Wide", engine::Vector2(3373, 1330), 10},     // 16:9 desktop
                                         GridRoom{"Square", engine::Vector2(2360, 1330), 10},   // 5:4 desktop
                                         GridRoom{"Roomy", engine::Vector2(6000, 4000), 10},     // capped
                                         GridRoom{"Cramped", engine::Vector2(500, 300), 10},     // below the template's size
                                         GridRoom{"Single", engine::Vector2(1040, 1330), 1},
                                         GridRoom{"Many", engine::Vector2(1040, 1330), 40}),
                         [](const testing::TestParamInfo<GridRoom>& info) { return std::string(info.param.Name); });

// The first case has no width and the second no tiles. Neither gives a scale to work out, so the
// tile stays at 429 by 256, and there is still at least one column.
TEST(ShopGrid, NoRoomOrNoTilesKeepsTheTemplatesTile) {
    for (const auto& layout : {ShopContentScaler::Fit(engine::Vector2(0, 1330), engine::Vector2(429, 256), engine::Vector2(14, 10), 10),
                               ShopContentScaler::Fit(engine::Vector2(1040, 1330), engine::Vector2(429, 256), engine::Vector2(14, 10), 0)}) {
        EXPECT_EQ(layout.ItemScale, 1.0f);
        EXPECT_EQ(layout.CellSize, engine::Vector2(429, 256));
        EXPECT_GE(layout.Columns, 1);
    }
}

// As under the game's UI root, whose canvas keeps the reference layout on screen: every tile stays whole on
// screen as the window changes shape, larger on a desktop window than on a phone.
TEST_F(ShopTest, TheGridFollowsTheWindowWhenItsShapeChanges) {
    Open(0, 0);
    // The shop is opened here without the UI root, so its page gets the canvas fitting itself.
    _shop->entity().AddComponent<engine::CanvasFit>();
    float phoneHeight = 0.0f;
    // The phone shape comes first because it sets the height the desktop shapes are compared with,
    // and again last to show that the grid also shrinks back.
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1280, 720}, std::pair{1280, 1024}, std::pair{540, 960}}) {
        engine::Screen::SetSize(width, height);
        // The layout is updated by running frames, so the tiles are measured only after these.
        _world->Frames(2);
        const std::string window = std::to_string(width) + "x" + std::to_string(height);
        for (int i = 0; i < 10; ++i) {
            const engine::Rect r = Item(i).GetComponent<engine::RectTransform>()->GetScreenRect();
            EXPECT_GE(r.yMin(), -0.5f) << window << " tile " << i;
            EXPECT_LE(r.xMax(), width + 0.5f) << window << " tile " << i;
            EXPECT_GE(r.xMin(), -0.5f) << window << " tile " << i;
            // Kept as a share of the window's height, as pixel heights from windows of different
            // size could not be compared.
            if (i == 0 && width < height) phoneHeight = r.height / static_cast<float>(height);
            if (i == 0 && width > height) {
                EXPECT_GT(r.height / static_cast<float>(height), phoneHeight) << window;
            }
        }
    }
    // The screen size is shared by the whole process, so later tests would otherwise inherit the
    // last window.
    engine::Screen::SetSize(engine::Screen::DefaultWidth, engine::Screen::DefaultHeight);
}

} // namespace
} // namespace levels_test
