#include "game/levels/UI/Screens/LobbyScreen.hpp"

#include "engine/core/Entity.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Button.hpp"
#include "game/levels/AnalyticService.hpp"
#include "game/levels/Data/GameValues.hpp"
#include "game/levels/GameEvents.hpp"
#include "game/levels/Managers/GameManager.hpp"
#include "game/levels/UI/UiManager.hpp"

namespace LevelGame::UI::Screens {

void LobbyScreen::SetParts(engine::Button& shop, engine::Entity& highlight) {
    if (auto* b = shopButton.Get()) b->OnClick.UnsubscribeAll(this);
    shopButton = shop;
    vfx        = highlight;
    shop.OnClick.Subscribe(this, &LobbyScreen::OnClickShopButton);
}

void LobbyScreen::SetPlayButton(engine::Button& play) {
    if (auto* b = _playButton.Get()) b->OnClick.UnsubscribeAll(this);
    _playButton = play;
    play.OnClick.Subscribe(this, &LobbyScreen::OnClickPlay);
}

void LobbyScreen::OnEnable() { GameEvents::UnlockNewWeapon.Subscribe(this, &LobbyScreen::UnlockNewWeapon); }

void LobbyScreen::OnDisable() { GameEvents::UnlockNewWeapon.Unsubscribe(this, &LobbyScreen::UnlockNewWeapon); }

void LobbyScreen::OnDestroy() {
    if (auto* b = shopButton.Get()) b->OnClick.UnsubscribeAll(this);
    if (auto* b = _playButton.Get()) b->OnClick.UnsubscribeAll(this);
}

void LobbyScreen::OnClickPlay() {
    if (!IsActive()) return;
    Managers::GameManager* manager = Managers::GameManager::Instance();
    if (!manager) return;
    // Without this level's start record it could neither be reported nor finished; the record of the level
    // built last carries the count of levels built so far.
    const auto& record = AnalyticService::CurrentLevelData();
    if (!record || record->LevelCount() != Data::GameValues::GetLevelCount()) {
        engine::Log::Warning("LobbyScreen: the level is not ready yet; the tap to play is ignored");
        return;
    }
    manager->StartGame();
}

void LobbyScreen::Show() {
    BaseScreen::Show();
    if (auto* highlight = vfx.Get()) highlight->SetActive(_vfx);
}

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
