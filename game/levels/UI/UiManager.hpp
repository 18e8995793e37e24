#pragma once
#include "engine/core/Ref.hpp"
#include "game/levels/Plugins/Singletons/Singleton.hpp"
#include "game/levels/UI/PopUps/PopUpsController.hpp"
#include "game/levels/UI/Screens/ScreensController.hpp"

namespace LevelGame::UI {

// The level game's UI root: owns the screen and pop-up controllers and sets both up when created.
class UiManager : public Plugins::Singletons::Singleton<UiManager> {
    engine::Ref<Screens::ScreensController> screensController;
    engine::Ref<PopUps::PopUpsController>   popUpsController;

protected:
    void Awake() override;
    void OnDestroy() override { Singleton::OnDestroy(); }

public:
    void SetControllers(Screens::ScreensController& screens, PopUps::PopUpsController& popUps) {
        screensController = screens;
        popUpsController  = popUps;
    }

    Screens::ScreensController* ScreensController() const { return screensController.Get(); }
    PopUps::PopUpsController*   PopUpsController() const { return popUpsController.Get(); }

private:
    void Initialize();
};

} // namespace LevelGame::UI
