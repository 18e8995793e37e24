/*
 * Keeps one boolean the same in three places: the progress record, the haptics switch and the
 * button's picture. A click flips the stored flag and goes through HardToggleVibro, which writes
 * all three, and Construct pushes the stored value along the same path. A missing button or
 * progress record is skipped while the rest is still updated.
 */
#include "game/arena/UI/Elements/SettingsContainer.hpp"

#include "engine/input/Haptics.hpp"
#include "game/arena/Services/PersistentProgress/IPersistentProgressService.hpp"
#include "game/arena/UI/Elements/VibroButton.hpp"

namespace UI::Elements {

void SettingsContainer::Construct(Services::PersistentProgress::IPersistentProgressService* progressService) {
    _progressService = progressService;
    HardToggleVibro(StoredState());
}

void SettingsContainer::Start() {
    VibroButton* button = _vibroButton.Get();
    if (!button) return;
    button->OnClick().Subscribe(this, &SettingsContainer::ToggleVibro);
    // Set again here because Construct may have run before the button was given, when its own call
    // had no button to change.
    button->SetButtonState(StoredState());
}

void SettingsContainer::OnDestroy() {
    if (VibroButton* button = _vibroButton.Get()) button->OnClick().Unsubscribe(this, &SettingsContainer::ToggleVibro);
}

void SettingsContainer::ToggleVibro() { HardToggleVibro(!StoredState()); }

void SettingsContainer::HardToggleVibro(bool state) {
    if (VibroButton* button = _vibroButton.Get()) button->SetButtonState(state);
    engine::Haptics::SetEnabled(state);
    if (Data::PlayerProgress* progress = _progressService ? _progressService->Progress() : nullptr)
        progress->IsVibroEnabled = state;
}

// Before the progress is loaded vibration counts as on, as a new record has it.
bool SettingsContainer::StoredState() const {
    const Data::PlayerProgress* progress = _progressService ? _progressService->Progress() : nullptr;
    return progress ? progress->IsVibroEnabled : true;
}

} // namespace UI::Elements
