/*
 * Fills an image by current over target experience. Construct() subscribes to the service, Start()
 * draws the first state and OnDestroy() unsubscribes; an update without service or image is
 * skipped.
 */
#include "game/arena/UI/Elements/ExperienceProgressBar.hpp"

#include "engine/ui/Image.hpp"
#include "game/arena/Services/Experience/IExperienceService.hpp"

namespace UI::Elements {

void ExperienceProgressBar::Construct(Services::Experience::IExperienceService* experienceService) {
    _experienceService = experienceService;
    if (experienceService) experienceService->OnChanged().Subscribe(this, &ExperienceProgressBar::UpdateProgress);
}

void ExperienceProgressBar::Start() { UpdateProgress(); }

void ExperienceProgressBar::OnDestroy() {
    if (_experienceService) _experienceService->OnChanged().Unsubscribe(this, &ExperienceProgressBar::UpdateProgress);
}

void ExperienceProgressBar::UpdateProgress() {
    engine::Image* image = _progressIndicator.Get();
    if (!_experienceService || !image) return;
    // Both counts become floats before the division: 15 of 60 gives 0.25, where whole-number
    // division would give 0.
    image->SetFillAmount(static_cast<float>(_experienceService->CurrentExperienceCount()) /
                         static_cast<float>(_experienceService->TargetExperienceCount()));
}

} // namespace UI::Elements
