#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

#include "engine/ui/Image.hpp"
namespace Services::Experience {
class IExperienceService;
}

namespace UI::Elements {

// The run's experience towards the next ability, as a filled bar in the game window.
class ExperienceProgressBar : public engine::Component {
    engine::Ref<engine::Image>                _progressIndicator;
    Services::Experience::IExperienceService* _experienceService = nullptr;

protected:
    void Start() override;
    void OnDestroy() override;

public:
    void SetParts(engine::Image& progressIndicator) { _progressIndicator.Reset(&progressIndicator); }

    void Construct(Services::Experience::IExperienceService* experienceService);

private:
    void UpdateProgress();
};

} // namespace UI::Elements
