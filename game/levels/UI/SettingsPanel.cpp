/*
 * Runs a small settings panel whose switches are kept in GameValues. SetParts must come before
 * Start: it stores the buttons and their original colours, and Start then subscribes the handlers,
 * reads the saved switches and tints the buttons to match. Each tap on a switch flips the local
 * flag, stores it, passes it to the live sound or haptics system and tints the button again.
 */
#include "game/levels/UI/SettingsPanel.hpp"

#include "engine/input/Haptics.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/levels/Data/GameValues.hpp"
#include "game/levels/Managers/SoundManager.hpp"
#include "game/levels/UI/UiManager.hpp"

namespace LevelGame::UI {

using Data::GameValues;

void SettingsPanel::SetParts(engine::Button& settings, engine::Button& sound, engine::Button& vibration,
                             engine::Button& rate, engine::Canvas& settingsPanel) {
    Disconnect();
    settingsButton  = settings;
    soundButton     = sound;
    vibrationButton = vibration;
    rateButton      = rate;
    panel           = settingsPanel;
    // Read before Start tints anything, because Tint works from these saved colours. The buttons
    // must still show their "on" colour at this point.
    if (auto* face = sound.targetGraphic()) _soundFace = face->color();
    if (auto* face = vibration.targetGraphic()) _vibrationFace = face->color();
}

// The parts are wired by the template after the component exists, so the switches are read at the
// first frame rather than in Awake.
void SettingsPanel::Start() {
    Connect();
    _soundOn = GameValues::Sound();
    Tint(soundButton.Get(), _soundOn, SwitchedOffColor);
    _vibrationOn = GameValues::Vibration();
    // Passes the saved choice on at once, so haptics follow it before the player touches the
    // switch.
    engine::Haptics::SetEnabled(_vibrationOn);
    Tint(vibrationButton.Get(), _vibrationOn, SwitchedOffColor);
}

void SettingsPanel::OnDestroy() { Disconnect(); }

void SettingsPanel::Connect() {
    if (auto* b = settingsButton.Get()) b->OnClick.Subscribe(this, &SettingsPanel::OnSettingsButtonClick);
    if (auto* b = soundButton.Get()) b->OnClick.Subscribe(this, &SettingsPanel::OnSoundButtonClick);
    if (auto* b = vibrationButton.Get()) b->OnClick.Subscribe(this, &SettingsPanel::OnVibrationButtonClick);
    if (auto* b = rateButton.Get()) b->OnClick.Subscribe(this, &SettingsPanel::OnRateButtonClick);
}

void SettingsPanel::Disconnect() {
    for (auto* button : {settingsButton.Get(), soundButton.Get(), vibrationButton.Get(), rateButton.Get()})
        if (button) button->OnClick.UnsubscribeAll(this);
}

void SettingsPanel::OnSettingsButtonClick() {
    // The same button opens and closes the panel, going by the canvas's own enabled state.
    if (auto* canvas = panel.Get()) canvas->SetEnabled(!canvas->enabled());
}

void SettingsPanel::OnSoundButtonClick() {
    _soundOn = !_soundOn;
    GameValues::SetSoundSettings(_soundOn);
    // The stored setting is already written, so without a sound manager the choice is still kept.
    if (auto* sound = Managers::SoundManager::Instance.Get()) sound->SoundOn = _soundOn;
    Tint(soundButton.Get(), _soundOn, inactiveButtonsColor);
}

void SettingsPanel::OnVibrationButtonClick() {
    _vibrationOn = !_vibrationOn;
    GameValues::SetVibrationSettings(_vibrationOn);
    engine::Haptics::SetEnabled(_vibrationOn);
    Tint(vibrationButton.Get(), _vibrationOn, inactiveButtonsColor);
}

void SettingsPanel::OnRateButtonClick() {
    if (auto* ui = UiManager::Instance())
        if (auto* screens = ui->ScreensController()) screens->ActivateCertainScreen(Screens::ScreenType::RateUs);
}

void SettingsPanel::HidePanel() {
    if (auto* canvas = panel.Get()) canvas->SetEnabled(false);
}

void SettingsPanel::Tint(engine::Button* button, bool on, engine::Color offColor) {
    if (!button) return;
    engine::Graphic* image = button->targetGraphic();
    if (!image) return;
    // The face keeps its own colour, multiplied by white when on and by the off colour when off.
    const engine::Color base = button == soundButton.Get() ? _soundFace : _vibrationFace;
    // Starts from the saved colour, not the one now on the image, so repeated taps don't darken it
    // further. A channel of 0.8 with an off factor of 0.5 shows 0.4 and returns to 0.8 when
    // switched on.
    image->SetColor(on ? base : engine::Color(base.r * offColor.r, base.g * offColor.g, base.b * offColor.b, base.a * offColor.a));
}

} // namespace LevelGame::UI
