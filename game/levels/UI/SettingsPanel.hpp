#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"

namespace engine {
class Button;
class Canvas;
} // namespace engine

namespace LevelGame::UI {

// The lobby's settings: a gear that opens a small panel with the sound, vibration and rate-us buttons.
// The switches write the player data at once; the flow connects StartLevel to HidePanel.
class SettingsPanel : public engine::Component {
    engine::Ref<engine::Button> settingsButton;
    engine::Ref<engine::Button> soundButton;
    engine::Ref<engine::Button> vibrationButton;
    engine::Ref<engine::Button> rateButton;
    engine::Ref<engine::Canvas> panel;
    engine::Color               inactiveButtonsColor = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);

    engine::Color _soundFace     = engine::Color::white; // the switches' own colours when on
    engine::Color _vibrationFace = engine::Color::white;

    bool _soundOn     = true;
    bool _vibrationOn = true;

public:
    static constexpr engine::Color SwitchedOffColor = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);

protected:
    void Start() override;
    void OnDestroy() override;

public:
    void SetParts(engine::Button& settings, engine::Button& sound, engine::Button& vibration, engine::Button& rate,
                  engine::Canvas& settingsPanel);

    void OnSettingsButtonClick();
    void OnSoundButtonClick();
    void OnVibrationButtonClick();
    // Shows the rate-us screen; the flow raises RateUs(ScreenType::Lobby) before it.
    void OnRateButtonClick();
    void HidePanel();

    bool SoundOn() const { return _soundOn; }
    bool VibrationOn() const { return _vibrationOn; }

private:
    void Connect();
    void Disconnect();
    void Tint(engine::Button* button, bool on, engine::Color offColor);
};

} // namespace LevelGame::UI
