/*
 * Connects the shop button to the shop screen and lights its highlight from _vfx, a flag that
 * survives hiding and is cleared when the button is tapped.
 */
#include "game/levels/UI/Screens/LobbyScreen.hpp"

#include "engine/core/Entity.hpp"
#include "engine/ui/Button.hpp"
#include "game/levels/UI/UiManager.hpp"

namespace LevelGame::UI::Screens {

void LobbyScreen::SetParts(engine::Button& shop, engine::Entity& highlight) {
    // Must come before the assignment, because afterwards the old button can no longer be reached
    // through shopButton.
    if (auto* b = shopButton.Get()) b->OnClick.UnsubscribeAll(this);
    shopButton = shop;
    vfx        = highlight;
    shop.OnClick.Subscribe(this, &LobbyScreen::OnClickShopButton);
}

void LobbyScreen::OnDestroy() {
    if (auto* b = shopButton.Get()) b->OnClick.UnsubscribeAll(this);
}

void LobbyScreen::Show() {
    BaseScreen::Show();
    if (auto* highlight = vfx.Get()) highlight->SetActive(_vfx);
}

// Puts out the highlight object but leaves _vfx alone, so the next Show can light it again.
void LobbyScreen::Hide() {
    BaseScreen::Hide();
    if (auto* highlight = vfx.Get()) highlight->SetActive(false);
}

void LobbyScreen::OnClickShopButton() {
    _vfx = false;
    if (auto* ui = UiManager::Instance())
        if (auto* screens = ui->ScreensController()) screens->ActivateCertainScreen(ScreenType::Shop);
}

} // namespace LevelGame::UI::Screens
