#pragma once
#include "engine/core/Ref.hpp"
#include "game/levels/UI/Screens/BaseScreen.hpp"

namespace engine {
class Button;
}

namespace LevelGame::UI::Screens {

// After a failed level: one button to try the same level again. The flow raises ShowInterstitial and
// RefreshLevel from OnClickTryAgain.
class FailScreen : public BaseScreen {
    engine::Ref<engine::Button> tryAgain;

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    void SetParts(engine::Button& tryAgainButton);
    void OnClickTryAgain();
};

} // namespace LevelGame::UI::Screens
