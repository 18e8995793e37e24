#include "game/levels/UI/Screens/GameScreen.hpp"

#include "game/levels/AnalyticService.hpp"
#include "game/levels/Data/GameValues.hpp"
#include "game/levels/GameEvents.hpp"
#include "game/levels/UI/UiManager.hpp"

namespace LevelGame::UI::Screens {

using Data::GameValues;

void GameScreen::OnEnable() {
    GameEvents::Win.Subscribe(this, &GameScreen::Win);
    GameEvents::Fail.Subscribe(this, &GameScreen::Fail);
    GameEvents::StartLevel.Subscribe(this, &GameScreen::OnStartLevel);
}

void GameScreen::OnDisable() {
    GameEvents::Win.Unsubscribe(this, &GameScreen::Win);
    GameEvents::Fail.Unsubscribe(this, &GameScreen::Fail);
    GameEvents::StartLevel.Unsubscribe(this, &GameScreen::OnStartLevel);
}

// Head shots of a lost level were never paid; the level now built starts without them.
void GameScreen::OnStartLevel(const Configs::LevelConfig& /*config*/) { GameValues::HedshootCurrency = 0; }

void GameScreen::Win() {
    const LevelData d = AnalyticService::CurrentLevelData().value_or(LevelData{});
    GameEvents::LevelFinishedAnalytic.Raise(
        LevelData(d.Index(), d.LevelCount(), d.LoopLevel(), d.LevelWorld(), 100.0f, LevelResult::Win));
    // Stored together with the reward, when the win screen pays it.
    GameValues::IncreaseLevel();
    const int c = GameValues::GetCurrentLevel();
    if (!GameValues::RateUs() && c % RateUsEvery == 0) {
        if (c >= RateUsLastFrom) GameValues::AlreadyRateUs();
        GameEvents::RateUs.Raise(ScreenType::Win);
        ShowScreen(ScreenType::RateUs);
        return;
    }
    ShowScreen(ScreenType::Win);
}

void GameScreen::Fail() {
    const LevelData d = AnalyticService::CurrentLevelData().value_or(LevelData{});
    GameEvents::LevelFinishedAnalytic.Raise(
        LevelData(d.Index(), d.LevelCount(), d.LoopLevel(), d.LevelWorld(), d.CurrentProgress(), LevelResult::Lose));
    // A lost level's count of started levels is kept, whatever happens to the process next.
    GameValues::SavePlayerData();
    ShowScreen(ScreenType::Fail);
}

void GameScreen::ShowScreen(Screens::ScreenType type) {
    if (auto* ui = UiManager::Instance())
        if (auto* screens = ui->ScreensController()) screens->ActivateCertainScreen(type);
}

} // namespace LevelGame::UI::Screens
