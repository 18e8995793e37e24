/*
 * Runs the weapon shop from tile selection to purchase and equipping. SetParts wires the buttons
 * and tiles, Show refreshes unlocks and the equipped weapon, and ChoisedWeaponItem decides which
 * controls fit the selected tile. The buy handler, price label and ReEquip all work on
 * _choisedWeaponItem, so the selection must be set before they run. Purchases go through
 * GameValues, which holds the money and the bought list.
 */
#include "game/levels/UI/Screens/ShopScreen.hpp"

#include "engine/core/Entity.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/levels/Data/GameValues.hpp"
#include "game/levels/UI/PopUps/WeaponItem.hpp"
#include "game/levels/UI/UiManager.hpp"

namespace LevelGame::UI::Screens {

using Data::GameValues;
using PopUps::WeaponItem;

namespace {
void SetActive(engine::Entity* entity, bool active) {
    if (entity) entity->SetActive(active);
}
// Switches the button's whole entity, which hides it; greying out goes through SetInteractable
// instead.
void SetActive(engine::Button* button, bool active) {
    if (button) button->entity().SetActive(active);
}
bool Owns(const std::string& id) {
    for (const std::string& bought : GameValues::BoughtWeapons())
        if (bought == id) return true;
    return false;
}
} // namespace

void ShopScreen::SetParts(const Parts& parts, std::vector<engine::Ref<WeaponItem>> items) {
    // Clears the old buttons' subscriptions before their references are overwritten, so calling
    // SetParts again does not leave handlers on buttons no longer used.
    Disconnect();
    closeShopButton    = parts.CloseShopButton;
    buyWeaponButton    = parts.BuyWeaponButton;
    unlockAtButton     = parts.UnlockAtButton;
    unlockAtLevel      = parts.UnlockAtLevel;
    rewardButton       = parts.RewardButton;
    freeButton         = parts.FreeButton;
    weaponCostText     = parts.WeaponCostText;
    currentEquipWeapon = parts.CurrentEquipWeapon;
    vfx                = parts.Vfx;
    weapons            = std::move(items);

    if (auto* b = closeShopButton.Get()) b->OnClick.Subscribe(this, &ShopScreen::OnClickCloseButton);
    if (auto* b = buyWeaponButton.Get()) b->OnClick.Subscribe(this, &ShopScreen::OnClickBuyButton);
    if (auto* b = rewardButton.Get()) b->OnClick.Subscribe(this, &ShopScreen::OnClickRewardButton);
    if (auto* b = freeButton.Get()) b->OnClick.Subscribe(this, &ShopScreen::OnClickFreeButton);
    for (const auto& ref : weapons) {
        WeaponItem* item = ref.Get();
        if (!item) continue;
        // Each tile gets a reference to this shop before its state is set.
        item->SetShopScreen(*this);
        // An owned weapon opens whatever the player's level; the others start closed and wait for
        // Show to compare levels.
        if (Owns(item->WeaponDataConfig().id)) {
            item->Activate(true);
            item->IsBought = true;
        } else {
            item->Activate(false);
        }
    }
    SetActive(rewardButton.Get(), false);
    SetActive(freeButton.Get(), false);
}

void ShopScreen::OnDestroy() { Disconnect(); }

void ShopScreen::Disconnect() {
    for (auto* button : {closeShopButton.Get(), buyWeaponButton.Get(), rewardButton.Get(), freeButton.Get()})
        if (button) button->OnClick.UnsubscribeAll(this);
}

void ShopScreen::Show() {
    BaseScreen::Show();
    const auto& equipped = GameValues::CurrentEquipWeaponConfig;
    if (auto* picture = currentEquipWeapon.Get()) {
        // Without an equipped weapon there is no picture to show, rather than a blank plate.
        picture->SetEnabled(equipped.has_value());
        if (equipped) picture->SetSprite(equipped->weaponImage);
    }
    SetActive(vfx.Get(), true);

    const int c = GameValues::GetCurrentLevel();
    // An equipped weapon that the shop does not list selects nothing, rather than an old selection.
    _choisedWeaponItem = nullptr;
    for (const auto& ref : weapons) {
        WeaponItem* item = ref.Get();
        if (!item) continue;
        // Show opens tiles but never closes them, so an owned weapon stays open below its unlock
        // level. At level 5, a tile with unlockLevel 5 opens and one with 6 keeps its state.
        if (c >= item->WeaponDataConfig().unlockLevel) item->Activate(true);
        if (equipped && item->WeaponDataConfig().id == equipped->id) {
            item->Equip();
            _choisedWeaponItem = *item;
        } else {
            item->UnEquip();
        }
    }
    if (auto* picture = currentEquipWeapon.Get()) picture->SetNativeSize();
    SetActive(unlockAtButton.Get(), false);
    ToggleBuyButton(false);
}

void ShopScreen::Hide() {
    BaseScreen::Hide();
    if (auto* picture = currentEquipWeapon.Get()) picture->SetEnabled(false);
    SetActive(vfx.Get(), false);
}

void ShopScreen::ChoisedWeaponItem(WeaponItem& weaponItem) {
    // The old tile is told before the reference moves on. Tapping the same tile twice unselects it
    // first and then runs the whole selection again.
    if (WeaponItem* previous = _choisedWeaponItem.Get()) previous->UnselectedWeaponItem();
    _choisedWeaponItem = weaponItem;
    // Every optional control is hidden first, so each branch below turns on just what it needs. An
    // open, unowned tile with OnlyReward matches no branch and shows none of them.
    SetActive(unlockAtButton.Get(), false);
    SetActive(freeButton.Get(), false);
    ToggleBuyButton(false);
    SetActive(rewardButton.Get(), false);

    const auto& config = weaponItem.WeaponDataConfig();
    // Ownership is tested first, so tapping an owned weapon equips it at once, without a further
    // button.
    if (weaponItem.IsBought) {
        ReEquip();
    } else if (!weaponItem.IsActive) {
        SetActive(rewardButton.Get(), _rewardedAdsAvailable);
        SetActive(unlockAtButton.Get(), true);
        if (auto* text = unlockAtLevel.Get()) text->SetText(_unlockAtLevelText + std::to_string(config.unlockLevel));
    } else if (!weaponItem.OnlyReward) {
        ToggleBuyButton(true);
        SetActive(rewardButton.Get(), _rewardedAdsAvailable);
        // Having exactly the price is enough: with a cost of 300, 300 enables the button and 299
        // leaves it visible but disabled. OnClickBuyButton applies the same limit.
        const bool affordable = GameValues::GetCurrency() >= config.cost;
        // Too dear: the button greys out through its disabled colour, the grey of a disabled button.
        if (auto* buy = buyWeaponButton.Get()) buy->SetInteractable(affordable);
    }
    if (auto* picture = currentEquipWeapon.Get()) {
        picture->SetEnabled(true);
        picture->SetSprite(config.weaponImage);
        picture->SetNativeSize();
    }
}

// Records that ads are available and makes the buttons usable, but does not unhide them; the
// reward button appears when a later selection reads the flag.
void ShopScreen::ShowRewardButton(const std::string& /*id*/) {
    _rewardedAdsAvailable = true;
    if (auto* b = freeButton.Get()) b->SetInteractable(true);
    if (auto* b = rewardButton.Get()) b->SetInteractable(true);
}

void ShopScreen::OnClickCloseButton() {
    if (auto* ui = UiManager::Instance())
        if (auto* screens = ui->ScreensController()) screens->ActivateCertainScreen(ScreenType::Lobby);
}

void ShopScreen::OnClickBuyButton() {
    WeaponItem* item = _choisedWeaponItem.Get();
    // Repeats the conditions under which the button is offered, because the click acts on the
    // state at that moment. IsBought also stops a second click from charging again.
    if (!item || item->IsBought || !item->IsActive || item->OnlyReward) return;
    if (GameValues::GetCurrency() < item->WeaponDataConfig().cost) return;
    BuyWeapon();
    ToggleBuyButton(false);
    // Follows BuyWeapon so that the weapon is already owned when it is equipped, and precedes the
    // save so that both changes are covered by it.
    ReEquip();
    // A purchase is kept at once, with the weapon it equipped, whatever happens to the process next.
    GameValues::SavePlayerData();
}

// The flow raises ShowRewardedAd("shop") here; nothing grants a reward for it.
void ShopScreen::OnClickRewardButton() { SetActive(rewardButton.Get(), false); }

void ShopScreen::OnClickFreeButton() {
    if (auto* b = freeButton.Get()) b->SetInteractable(false);
}

void ShopScreen::ToggleBuyButton(bool activate) {
    SetActive(buyWeaponButton.Get(), activate);
    // The price text is updated even while hiding the button; a cost of 250 gives "buy 250". With
    // nothing selected the old text stays.
    WeaponItem* item = _choisedWeaponItem.Get();
    if (auto* text = weaponCostText.Get(); text && item)
        text->SetText(_buyButtonText + std::to_string(item->WeaponDataConfig().cost));
}

void ShopScreen::BuyWeapon() {
    // Dereferenced without a check: the caller must have made sure that a live tile is selected
    // and that the money covers its cost.
    WeaponItem& item = *_choisedWeaponItem.Get();
    const int   cost = item.WeaponDataConfig().cost;
    // The weapon is recorded, marked as bought and paid for before OnWeaponBought runs, so that
    // step sees the finished purchase.
    GameValues::AddWeapon(item.WeaponDataConfig().id);
    item.IsBought = true;
    // The one place the price is taken; the money labels only show the stored value.
    GameValues::DecreaseCurrency(cost);
    OnWeaponBought(cost);
}

void ShopScreen::ReEquip() {
    // Clears every tile before equipping the selected one, so no earlier weapon keeps its equipped
    // state. OnWeaponEquipped still runs when nothing is selected.
    for (const auto& ref : weapons)
        if (WeaponItem* item = ref.Get()) item->UnEquip();
    if (WeaponItem* item = _choisedWeaponItem.Get()) item->Equip();
    OnWeaponEquipped();
}

// The level flow raises DecreaseSoftCurrency(cost) from here, so that every money label counts down.
void ShopScreen::OnWeaponBought(int /*cost*/) {}

// The level flow raises EquipWeapon from here, so that the weapon controller switches weapons.
void ShopScreen::OnWeaponEquipped() {}

} // namespace LevelGame::UI::Screens
