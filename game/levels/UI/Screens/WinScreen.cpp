/*
 * Fills the screen shown after a won level and pays its reward. Show reads the current level once,
 * works out the progress towards the next weapon, keeps that weapon in _nextWeapon and then pays,
 * so the catalogue and the level reward must be set before it. UnlocksWithThisWin later answers
 * from the same _nextWeapon. Button handlers are subscribed while the component is enabled and
 * change screens through UiManager. Hide switches the weapon images, the effect and the shop
 * button off again.
 */
#include "game/levels/UI/Screens/WinScreen.hpp"

#include <cmath>

#include "engine/core/Entity.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/levels/Data/GameValues.hpp"
#include "game/levels/UI/UiManager.hpp"

namespace LevelGame::UI::Screens {

using Configs::Weapons::WeaponDataConfig;
using Data::GameValues;

namespace {
void EnableImage(engine::Image* image, bool enabled) {
    if (image) image->SetEnabled(enabled);
}
void SetText(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}
// The next weapon at counter c and the unlock level it is counted from.
std::optional<std::pair<const WeaponDataConfig*, int>> Next(const std::vector<WeaponDataConfig>& catalogue, int c) {
    int previous = 0;
    for (const WeaponDataConfig& weapon : catalogue) {
        // Strictly below, so a weapon that unlocks at exactly c is still the next one and can show
        // 100%. The catalogue must be in ascending unlockLevel, as the first match wins. With
        // levels 3 and 7, c = 3 gives weapon 3 counted from 0, and c = 4 gives weapon 7 counted
        // from 3.
        if (weapon.unlockLevel < c) {
            previous = weapon.unlockLevel;
            continue;
        }
        // The pointer leads into the caller's vector and holds only while that vector is
        // unchanged.
        return std::make_pair(&weapon, previous);
    }
    return std::nullopt;
}
} // namespace

void WinScreen::SetParts(const Parts& parts) {
    // Unsubscribes from the old buttons while the references still lead to them; the new ones are
    // subscribed at the end if the component is already enabled.
    OnDisable();
    next                = parts.Next;
    rewardButton        = parts.RewardButton;
    vfx                 = parts.Vfx;
    fillBox             = parts.FillBox;
    unlockWeaponImageBG = parts.UnlockWeaponImageBG;
    unlockWeaponImage   = parts.UnlockWeaponImage;
    goToShopButton      = parts.GoToShopButton;
    tmpUnlock           = parts.TmpUnlock;
    tmpCurrency         = parts.TmpCurrency;
    tmpHedshoot         = parts.TmpHedshoot;
    // Nothing grants what a rewarded ad would give, so its button is not offered.
    if (auto* b = rewardButton.Get()) b->entity().SetActive(false);
    if (isActiveAndEnabled()) OnEnable();
}

void WinScreen::OnEnable() {
    if (auto* b = next.Get()) b->OnClick.Subscribe(this, &WinScreen::OnClickNext);
    if (auto* b = rewardButton.Get()) b->OnClick.Subscribe(this, &WinScreen::OnClickRewardButton);
    if (auto* b = goToShopButton.Get()) b->OnClick.Subscribe(this, &WinScreen::OnClickGoToShop);
}

void WinScreen::OnDisable() {
    for (auto* button : {next.Get(), rewardButton.Get(), goToShopButton.Get()})
        if (button) button->OnClick.UnsubscribeAll(this);
}

std::optional<float> WinScreen::UnlockProgress(const std::vector<WeaponDataConfig>& catalogue, int c) {
    const auto next = Next(catalogue, c);
    if (!next) return std::nullopt;
    const auto [weapon, previous] = *next;
    const int span                = weapon->unlockLevel - previous;
    // A weapon unlocked at level 0 with none before it has no span; it counts as full instead of
    // dividing by zero.
    if (span <= 0) return 1.0f;
    // With previous 3, unlockLevel 7 and c = 5 this is 1 - 2/4 = 0.5; at c = 7 it is 1.
    return 1.0f - static_cast<float>(weapon->unlockLevel - c) / static_cast<float>(span);
}

void WinScreen::Show() {
    BaseScreen::Show();
    const int c = GameValues::GetCurrentLevel();
    ShowUnlockProgress(c);
    // Every Show pays the level reward, so it must be called once per win.
    PayReward();
}

void WinScreen::ShowUnlockProgress(int c) {
    const auto next = Next(_weaponDataConfigs, c);
    _nextWeapon     = next ? std::optional<WeaponDataConfig>(*next->first) : std::nullopt;
    if (auto* box = fillBox.Get()) box->SetActive(_nextWeapon.has_value());
    if (!_nextWeapon) {
        EnableImage(unlockWeaponImageBG.Get(), false);
        EnableImage(unlockWeaponImage.Get(), false);
        return;
    }
    // This has a value, since the same catalogue and counter have just given a next weapon.
    const float progress = *UnlockProgress(_weaponDataConfigs, c);
    // Cut rather than rounded: 2 levels out of 3 read as 66%.
    SetText(tmpUnlock.Get(), _unlock + std::to_string(static_cast<int>(std::trunc(progress * 100.0f))) + "%");
    for (engine::Image* image : {unlockWeaponImageBG.Get(), unlockWeaponImage.Get()}) {
        if (!image) continue;
        image->SetEnabled(true);
        image->SetSprite(_nextWeapon->weaponImage);
        image->SetNativeSize();
    }
    if (auto* fill = unlockWeaponImage.Get()) fill->SetFillAmount(progress);
    if (UnlocksWithThisWin()) {
        SetText(tmpUnlock.Get(), _unlocked);
        if (auto* effect = vfx.Get()) effect->SetActive(true);
        if (auto* shop = goToShopButton.Get()) shop->SetInteractable(true);
    }
}

// The reward is paid here, once per win, straight into the stored money; every money label counts to it.
void WinScreen::PayReward() {
    // Taken before the counter is cleared for the next win. A level reward of 50 with 15 here pays
    // 65, and the second label names the 15.
    const int hedshoot            = GameValues::HedshootCurrency;
    _reward                       = _levelReward + hedshoot;
    GameValues::HedshootCurrency = 0;
    SetText(tmpCurrency.Get(), _rewardText + std::to_string(_reward));
    SetText(tmpHedshoot.Get(), hedshoot > 0 ? "incl. head shots " + _rewardText + std::to_string(hedshoot) : "");
    GameValues::AddCurrency(_reward);
    GameValues::SavePlayerData();
}

void WinScreen::Hide() {
    BaseScreen::Hide();
    EnableImage(unlockWeaponImageBG.Get(), false);
    EnableImage(unlockWeaponImage.Get(), false);
    if (auto* shop = goToShopButton.Get()) shop->SetInteractable(false);
    if (auto* effect = vfx.Get()) effect->SetActive(false);
}

// Compares with the level at the time of the call, so ask before the level counter moves on from
// this win.
bool WinScreen::UnlocksWithThisWin() const { return _nextWeapon && _nextWeapon->unlockLevel == GameValues::GetCurrentLevel(); }

void WinScreen::OnClickNext() {
    engine::Log::Info("Next level");
    ShowScreen(ScreenType::Lobby);
}

void WinScreen::OnClickGoToShop() {
    engine::Log::Info("Next level");
    ShowScreen(ScreenType::Shop);
}

// The flow raises ShowRewardedAd("level_finish") here; the button then stays hidden.
void WinScreen::OnClickRewardButton() {
    if (auto* b = rewardButton.Get()) b->entity().SetActive(false);
}

void WinScreen::ShowScreen(Screens::ScreenType type) {
    if (auto* ui = UiManager::Instance())
        if (auto* screens = ui->ScreensController()) screens->ActivateCertainScreen(type);
}

} // namespace LevelGame::UI::Screens
