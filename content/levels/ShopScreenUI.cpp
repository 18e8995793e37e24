#include <string>
#include <vector>

#include "content/levels/LevelsUIParts.hpp"
#include "content/levels/WeaponCatalogue.hpp"
#include "content/ui/UIWidgets.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/TransformTweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/levels/UI/PopUps/WeaponItem.hpp"
#include "game/levels/UI/PopUps/WeaponItemsCreator.hpp"
#include "game/levels/UI/Screens/ShopContentScaler.hpp"
#include "game/levels/UI/Screens/ShopScreen.hpp"

namespace content::levels {

namespace {

namespace ui = content::ui;
using namespace uiparts;
using engine::Color;
using engine::Vector2;
using LevelGame::UI::PopUps::WeaponItem;

constexpr const char* WeaponItemPath = "Prefabs/Levels/UI/Shop/WeaponItem";
const Vector2         TileSize(429, 256);

// A grid cell holding one tile; the tile, not the cell, is scaled for large screens.
void BuildWeaponItem(engine::Entity& cell) {
    cell.AddComponent<engine::RectTransform>();
    engine::Image&  outline = Picture(cell, "Outline", "RoundedRect", Color::white, Centre, Vector2(0, 0), TileSize);
    engine::Entity& tile    = outline.entity();
    engine::Image&  back    = Picture(tile, "Background", "RoundedRect", Color::white, Centre, Vector2(0, 0), TileSize - Vector2(16, 16));
    back.SetRaycastTarget(true);
    auto& button = tile.AddComponent<engine::Button>();
    button.SetTargetGraphic(&back);
    PlainTint(button);
    engine::Image& weapon = Picture(tile, "WeaponImage", "", Color::white, Centre, Vector2(0, 22), Vector2(330, 165));
    weapon.SetPreserveAspect(true);
    engine::Image& lock = Picture(tile, "LockImage", "Levels/UI/Lock", Color(1, 1, 1, 0.92f), Centre, Vector2(0, 10), Vector2(96, 96));
    engine::Image& gem  = Picture(tile, "GemImage", "Diamond", Color(0.35f, 0.9f, 1.0f), Bottom, Vector2(-62, 18), Vector2(46, 46));
    engine::Text&  cost = ui::Label(tile, "WeaponCostText", "0", 46, Color::white, Bottom, Vector2(34, 10), Vector2(150, 62));
    cost.SetAlignment(engine::TextAnchor::MiddleLeft);

    WeaponItem::Parts parts;
    parts.Button       = &button;
    parts.ButtonImage  = &back;
    parts.OutlineImage = &outline;
    parts.WeaponImage  = &weapon;
    parts.LockImage    = &lock.entity();
    parts.GemImage     = &gem.entity();
    parts.CostText     = &cost;
    tile.AddComponent<WeaponItem>().SetParts(parts, WeaponItem::Colors{});
}

engine::Button& WideButton(engine::Entity& page, const std::string& name, const std::string& caption, Color color, Vector2 offset) {
    engine::Button& button = ui::BigButton(page, name, caption, color, Top, offset, Vector2(440, 124));
    PlainTint(button);
    return button;
}

} // namespace

void BuildShopScreen(engine::Entity& page) {
    static const bool itemRegistered = [] {
        engine::Resources::RegisterPrefab(
            engine::Prefab{WeaponItemPath, "WeaponItem", {}, engine::Quaternion::identity, {1, 1, 1}, BuildWeaponItem});
        return true;
    }();
    (void)itemRegistered;

    engine::Canvas& canvas = Page(page);
    ui::Panel(page, "Backdrop", Color(0.09f, 0.12f, 0.25f, 1.0f));

    engine::Button& close = RoundButton(page, "CloseShopButton", "Cross", Red, TopLeft, Vector2(40, -45), 120);
    ShadowedTitle(page, "SHOP", 84, Color::white, 50);
    MoneyPanel(page);

    // The selected weapon, large, in a slowly turning spotlight.
    engine::Image& spot = Picture(page, "Vfx", "Star", Color(1.0f, 0.9f, 0.5f, 0.16f), Top, Vector2(0, -80), Vector2(440, 440));
    engine::DOLocalRotate(spot.transform(), engine::Vector3(0, 0, 360), 14.0f, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
    engine::Image& current = Picture(page, "CurrentEquipWeapon", "", Color::white, Top, Vector2(0, -170), Vector2(512, 256));

    engine::Button& buy = WideButton(page, "BuyWeaponButton", "buy 0", Green, Vector2(0, -436));
    auto* buyCaption    = buy.entity().GetComponentInChildren<engine::Text>();
    Picture(buy.entity(), "Gem", "Diamond", Color(0.35f, 0.9f, 1.0f), Vector2(0.0f, 0.5f), Vector2(34, 6), Vector2(54, 54));
    engine::Entity& unlockAt = Pill(page, "UnlockAtButton", Top, Vector2(0, -436), Vector2(440, 124));
    engine::Text&   unlockAtLevel = ui::Label(unlockAt, "UnlockAtLevel", "Unlock\nat lvl 0", 44, Gold, Centre, Vector2(0, 0), Vector2(420, 120));
    engine::Button& reward = WideButton(page, "RewardButton", "FREE (AD)", Blue, Vector2(0, -436));
    engine::Button& free   = WideButton(page, "FreeButton", "FREE", Blue, Vector2(0, -436));

    engine::Entity& content = ui::Placed(page, "Content", Top, Vector2(0, -576), Vector2(1000, 1330));
    content.GetComponent<engine::RectTransform>()->SetAnchors(Vector2(0, 1), Vector2(1, 1));
    content.GetComponent<engine::RectTransform>()->SetSizeDelta(Vector2(-40, 1330));
    auto& grid = content.AddComponent<engine::GridLayoutGroup>();
    grid.SetCellSize(Vector2(429, 256));
    grid.SetSpacing(Vector2(14, 10));
    grid.SetChildAlignment(engine::TextAnchor::UpperCenter);

    auto& creator = content.AddComponent<LevelGame::UI::PopUps::WeaponItemsCreator>();
    creator.SetSource(engine::Resources::GetPrefab(WeaponItemPath), WeaponCatalogue());
    const auto& items = creator.SetParameters();

    std::vector<engine::Ref<engine::RectTransform>> tiles;
    for (const auto& item : items)
        if (WeaponItem* tile = item.Get()) tiles.emplace_back(tile->GetComponent<engine::RectTransform>());
    content.AddComponent<LevelGame::UI::Screens::ShopContentScaler>().SetParts(std::move(tiles), grid);

    LevelGame::UI::Screens::ShopScreen::Parts parts;
    parts.CloseShopButton    = &close;
    parts.BuyWeaponButton    = &buy;
    parts.UnlockAtButton     = &unlockAt;
    parts.UnlockAtLevel      = &unlockAtLevel;
    parts.RewardButton       = &reward;
    parts.FreeButton         = &free;
    parts.WeaponCostText     = buyCaption;
    parts.CurrentEquipWeapon = &current;
    parts.Vfx                = &spot.entity();
    auto& shop = page.AddComponent<LevelGame::UI::Screens::ShopScreen>();
    shop.SetRoot(canvas);
    shop.SetParts(parts, std::vector<engine::Ref<WeaponItem>>(items.begin(), items.end()));
}

} // namespace content::levels
