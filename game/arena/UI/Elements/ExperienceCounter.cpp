/*
 * Shows the experience count as text, redrawn on each change the service reports. Start() fetches
 * the service from the global container, so no Construct() is needed; if none is found the counter
 * stays idle.
 */
#include "game/arena/UI/Elements/ExperienceCounter.hpp"

#include "engine/ui/Text.hpp"
#include "game/arena/Services/AllServices.hpp"
#include "game/arena/Services/Experience/IExperienceService.hpp"
#include "game/arena/UI/Elements/TextFormat.hpp"

namespace UI::Elements {

void ExperienceCounter::Start() {
    _experienceService = Services::AllServices::Container().Single<Services::Experience::IExperienceService>();
    if (!_experienceService) return;
    _experienceService->OnChanged().Subscribe(this, &ExperienceCounter::UpdateCounter);
    // Draws the present count at once instead of waiting for a change.
    UpdateCounter();
}

void ExperienceCounter::OnDestroy() {
    if (_experienceService) _experienceService->OnChanged().Unsubscribe(this, &ExperienceCounter::UpdateCounter);
}

void ExperienceCounter::UpdateCounter() {
    if (engine::Text* counter = _counter.Get())
        counter->SetText(FormatText("{0}", _experienceService->CurrentExperienceCount()));
}

} // namespace UI::Elements
