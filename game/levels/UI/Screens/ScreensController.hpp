#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/levels/UI/Screens/BaseScreen.hpp"
#include "game/levels/UI/Screens/ScreensData.hpp"

namespace LevelGame::UI::Screens {

// Makes every screen once, under itself, and shows exactly one at a time.
class ScreensController : public engine::Component {
    std::shared_ptr<const ScreensData> screensData;

public:
    static constexpr int FirstScreen = 0;

private:
    engine::Transform*                   _tr = nullptr;
    std::shared_ptr<const ScreensData>   _screensData;
    std::vector<engine::Ref<BaseScreen>> _screens;

public:
    void SetScreensData(std::shared_ptr<const ScreensData> data) { screensData = std::move(data); }

    void Init();
    // Shows the first screen of that type, re-running its Show when it is the one already shown. A type
    // that no screen has keeps the shown screen and logs an error.
    void ActivateCertainScreen(Screens::ScreenType screenType);

    const std::vector<engine::Ref<BaseScreen>>& Screens() const { return _screens; }
    BaseScreen*                                 ActiveScreen() const;

private:
    void        CreateScreens();
    BaseScreen* GetScreenByType(Screens::ScreenType screenType) const;
    void        DeactivateAllScreens();
};

} // namespace LevelGame::UI::Screens
