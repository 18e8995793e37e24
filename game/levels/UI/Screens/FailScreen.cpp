/*
 * Wires the retry button to a handler that switches the interface to the lobby screen.
 */
#include "game/levels/UI/Screens/FailScreen.hpp"

#include "engine/core/Log.hpp"
#include "engine/ui/Button.hpp"
#include "game/levels/UI/UiManager.hpp"

namespace LevelGame::UI::Screens {

void FailScreen::SetParts(engine::Button& tryAgainButton) {
    // Leaves the old button while tryAgain still points to it; subscribing again only when enabled
    // leaves a disabled screen to its next OnEnable.
    OnDisable();
    tryAgain = tryAgainButton;
    if (isActiveAndEnabled()) OnEnable();
}

void FailScreen::OnEnable() {
    if (auto* b = tryAgain.Get()) b->OnClick.Subscribe(this, &FailScreen::OnClickTryAgain);
}

void FailScreen::OnDisable() {
    if (auto* b = tryAgain.Get()) b->OnClick.UnsubscribeAll(this);
}

void FailScreen::OnClickTryAgain() {
    engine::Log::Info("Restart level");
    if (auto* ui = UiManager::Instance())
        if (auto* screens = ui->ScreensController()) screens->ActivateCertainScreen(ScreenType::Lobby);
}

} // namespace LevelGame::UI::Screens
