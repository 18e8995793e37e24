#include "game/levels/UI/UiManager.hpp"

namespace LevelGame::UI {

void UiManager::Awake() {
    Singleton::Awake();
    // A second UI root is on its way out: it must not build a second set of screens.
    if (Instance() != this) return;
    Initialize();
}

void UiManager::Initialize() {
    if (Screens::ScreensController* screens = screensController.Get()) screens->Init();
    if (PopUps::PopUpsController* popUps = popUpsController.Get()) popUps->Init();
}

} // namespace LevelGame::UI
