#pragma once
#include "game/levels/Configs/LevelConfig.hpp"
#include "game/levels/UI/Screens/BaseScreen.hpp"

namespace LevelGame::UI::Screens {

// Shown while a level is played; it also decides what follows: on a win it reports the level, counts it
// and shows the win screen (or, now and then, the rate-us prompt first); on a fail it reports the level
// and shows the fail screen.
class GameScreen : public BaseScreen {
public:
    // The prompt comes after every this-many won levels, until the player has rated or it was retired.
    static constexpr int RateUsEvery = 7;
    // From this counter on the prompt is shown one last time.
    static constexpr int RateUsLastFrom = 20;

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    void Win();
    void Fail();

private:
    void OnStartLevel(const Configs::LevelConfig& config);
    static void ShowScreen(Screens::ScreenType type);
};

} // namespace LevelGame::UI::Screens
