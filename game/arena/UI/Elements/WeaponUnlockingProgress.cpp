/*
 * Shows the unlocking percentage as a text and a bar, and plays the effect when it reaches 100.
 * The values are read once, in Start, so SetParts and Construct must both have run by then.
 * Without the service the text and bar keep what they had.
 */
#include "game/arena/UI/Elements/WeaponUnlockingProgress.hpp"

#include "engine/render/ParticleSystem.hpp"
#include "engine/ui/Text.hpp"
#include "game/arena/Services/WeaponUnlocker/IWeaponUnlockerService.hpp"
#include "game/arena/UI/Elements/TextFormat.hpp"
#include "game/arena/UI/Elements/WeaponUnlockingProgressBar.hpp"

namespace UI::Elements {

void WeaponUnlockingProgress::SetParts(engine::Text& percentageText, std::string percentageTextStr,
                                       engine::ParticleSystem* particleSystem) {
    _percentageText.Reset(&percentageText);
    _percentageTextStr = std::move(percentageTextStr);
    _particleSystem.Reset(particleSystem);
}

void WeaponUnlockingProgress::Construct(Services::WeaponUnlocker::IWeaponUnlockerService* weaponUnlockerService,
                                        WeaponUnlockingProgressBar*                       weaponUnlockingProgressBar) {
    _weaponUnlockerService = weaponUnlockerService;
    _weaponUnlockingProgressBar.Reset(weaponUnlockingProgressBar);
}

void WeaponUnlockingProgress::Awake() { StopEffect(); }

// Again here: an effect set to play on waking may wake after this widget.
void WeaponUnlockingProgress::Start() {
    // Stopping has to come before the update: in the other order it would cut off the effect that
    // a finished unlock has just started.
    StopEffect();
    UpdateInformation();
}

// The effect waits for an unlock, whatever its template says.
void WeaponUnlockingProgress::StopEffect() {
    if (engine::ParticleSystem* effect = _particleSystem.Get()) {
        effect->Clear();
        effect->Stop();
    }
}

void WeaponUnlockingProgress::UpdateInformation() {
    if (!_weaponUnlockerService) return;
    const float percentage = _weaponUnlockerService->CurrentUnlockingPercentage();
    // The service counts from 0 to 100 and the bar from 0 to 1: at 45 the default text reads "45%"
    // and the bar gets 0.45.
    if (engine::Text* text = _percentageText.Get()) text->SetText(FormatText(_percentageTextStr, percentage));
    if (WeaponUnlockingProgressBar* bar = _weaponUnlockingProgressBar.Get()) bar->UpdateProgress(percentage / 100.0f);
    if (percentage >= 100.0f)
        if (engine::ParticleSystem* effect = _particleSystem.Get()) effect->Play();
}

} // namespace UI::Elements
