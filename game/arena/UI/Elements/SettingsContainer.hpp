#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace Services::PersistentProgress {
class IPersistentProgressService;
}

#include "game/arena/UI/Elements/VibroButton.hpp"

namespace UI::Elements {

// The vibration setting of both lobbies: the stored flag, the haptics switch and the button agree.
class SettingsContainer : public engine::Component {
    engine::Ref<VibroButton>                                 _vibroButton;
    Services::PersistentProgress::IPersistentProgressService* _progressService = nullptr;

protected:
    void Start() override;
    void OnDestroy() override;

public:
    void SetParts(VibroButton& vibroButton) { _vibroButton.Reset(&vibroButton); }

    void Construct(Services::PersistentProgress::IPersistentProgressService* progressService);

private:
    void ToggleVibro();
    void HardToggleVibro(bool state);
    bool StoredState() const;
};

} // namespace UI::Elements
