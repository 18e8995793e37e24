/*
 * Drives one shop tile from two flags, IsActive and IsBought, plus the reward-only mark. Each
 * state change repaints the background and outline through Look and sets the gem and price through
 * ShowPrice. A tap goes from the button to OnSelectWeaponItem and on to the shop screen. SetConfig
 * must come before SetParameters or Equip, since both read the stored entry.
 */
#include "game/levels/UI/PopUps/WeaponItem.hpp"

#include <string>

#include "engine/core/Entity.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/levels/Data/GameValues.hpp"
#include "game/levels/UI/Screens/ShopScreen.hpp"

namespace LevelGame::UI::PopUps {

using engine::Color;

void WeaponItem::SetParts(const Parts& parts, const Colors& itemColors) {
    // Drops the subscription on the old button before it is replaced; otherwise that button would
    // still call this tile, and wiring the same button twice would handle each tap twice.
    if (auto* b = _button.Get()) b->OnClick.UnsubscribeAll(this);
    _button        = parts.Button;
    _buttonImage   = parts.ButtonImage;
    _outlineImage  = parts.OutlineImage;
    weaponImage    = parts.WeaponImage;
    lockImage      = parts.LockImage;
    gemImage       = parts.GemImage;
    weaponCostText = parts.CostText;
    colors         = itemColors;
    if (auto* b = _button.Get()) b->OnClick.Subscribe(this, &WeaponItem::OnSelectWeaponItem);
}

void WeaponItem::SetShopScreen(Screens::ShopScreen& screen) { shopScreen = screen; }

void WeaponItem::Start() {
    // A shop given through SetShopScreen is kept; the parent search is only the fallback.
    if (!shopScreen.Get())
        if (auto* screen = entity().GetComponentInParent<Screens::ShopScreen>()) shopScreen = *screen;
}

void WeaponItem::OnDestroy() {
    if (auto* b = _button.Get()) b->OnClick.UnsubscribeAll(this);
}

// Unlocks or locks the tile. An unlocked tile that isn't bought shows the gem, and also the price
// unless it is reward-only; locked and bought tiles show neither.
void WeaponItem::Activate(bool toggle) {
    IsActive = toggle;
    if (!toggle) {
        Look(colors.Inactive, colors.InactiveOutline);
        if (auto* lock = lockImage.Get()) lock->SetActive(true);
        ShowPrice(false, false);
        return;
    }
    Look(colors.Active, Color::white);
    if (auto* lock = lockImage.Get()) lock->SetActive(false);
    if (IsBought)
        ShowPrice(false, false);
    else
        ShowPrice(true, !OnlyReward);
}

// Changes the colours and records the weapon as the equipped one; the lock, gem and price are left
// as they were.
void WeaponItem::Equip() {
    Look(colors.Select, colors.SelectOutline);
    Data::GameValues::SetCurrentEquipWeapon(weaponDataConfig);
}

// Returns to the look that IsActive and IsBought call for, without changing either flag or the
// stored equipped weapon.
void WeaponItem::UnEquip() {
    if (!IsActive) {
        Look(colors.Inactive, colors.InactiveOutline);
        if (auto* lock = lockImage.Get()) lock->SetActive(true);
        ShowPrice(false, false);
        return;
    }
    Look(colors.Active, Color::white);
    if (IsBought)
        ShowPrice(false, false);
    else
        ShowPrice(true, !OnlyReward);
}

// Undoes only the outline of a selection; the background stays.
void WeaponItem::UnselectedWeaponItem() {
    if (auto* outline = _outlineImage.Get()) outline->SetColor(IsActive ? Color::white : colors.InactiveOutline);
}

void WeaponItem::SetParameters() {
    if (auto* image = weaponImage.Get()) image->SetSprite(weaponDataConfig.weaponImage);
    if (auto* text = weaponCostText.Get()) text->SetText(std::to_string(weaponDataConfig.cost));
}

void WeaponItem::OnSelectWeaponItem() {
    if (auto* screen = shopScreen.Get()) screen->ChoisedWeaponItem(*this);
    // Painted after the screen's handler, so the selection colour wins over any outline that call
    // gave this tile.
    if (auto* outline = _outlineImage.Get()) outline->SetColor(colors.SelectOutline);
}

Color WeaponItem::BackgroundColor() const {
    const auto* image = _buttonImage.Get();
    return image ? image->color() : Color::white;
}

Color WeaponItem::OutlineColor() const {
    const auto* image = _outlineImage.Get();
    return image ? image->color() : Color::white;
}

bool WeaponItem::ShowsLock() const {
    const auto* lock = lockImage.Get();
    return lock && lock->activeSelf();
}

// A reward-only tile reports false here even while its gem is shown, because only the cost text is
// checked.
bool WeaponItem::ShowsPrice() const {
    const auto* text = weaponCostText.Get();
    return text && text->entity().activeSelf();
}

void WeaponItem::ShowPrice(bool gem, bool price) {
    if (auto* g = gemImage.Get()) g->SetActive(gem);
    if (auto* text = weaponCostText.Get()) text->entity().SetActive(price);
}

void WeaponItem::Look(Color background, Color outline) {
    if (auto* image = _buttonImage.Get()) image->SetColor(background);
    if (auto* image = _outlineImage.Get()) image->SetColor(outline);
}

} // namespace LevelGame::UI::PopUps
