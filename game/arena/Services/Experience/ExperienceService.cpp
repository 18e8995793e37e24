#include "game/arena/Services/Experience/ExperienceService.hpp"

#include "engine/core/Time.hpp"
#include "engine/input/Haptics.hpp"
#include "engine/math/Mathf.hpp"
#include "game/arena/Services/AllServices.hpp"
#include "game/arena/Services/RequiredService.hpp"
#include "game/arena/Services/Windows/IWindowService.hpp"

namespace Services::Experience {

ExperienceService::ExperienceService() { Clear(); }

void ExperienceService::Add(int value) {
    _experienceCount += value;
    if (_onChanged.HasListeners()) _onChanged.Raise();
    // Deaths add one point at a time, so only the death that meets the target opens the pop-up; a
    // second one in the same step runs past it and is dropped at the level-up.
    if (_experienceCount == _targetExperienceCount) OnFull();
}

void ExperienceService::Clear() {
    _level                 = 0;
    _targetExperienceCount = NextTarget(FirstLevelExperienceTargetCount);
    _experienceCount       = 0;
}

void ExperienceService::IncreaseLevel() {
    const int current = _targetExperienceCount;
    _experienceCount  = 0;
    _level += 1;
    _targetExperienceCount = NextTarget(current);
    if (_onChanged.HasListeners()) _onChanged.Raise();
}

// The product is an int product and the division a float one, as the curve's values assume.
int ExperienceService::NextTarget(int currentTarget) const {
    const float additional = static_cast<float>(currentTarget * _level * UpgradingPercentage) / 100.0f;
    return engine::Mathf::RoundToInt(additional, engine::Rounding::HalfAwayFromZero) + FirstLevelExperienceTargetCount;
}

void ExperienceService::OnFull() {
    engine::Haptics::Impact(engine::ImpactStrength::Medium);
    // Looked up now: the window service is registered after this one.
    Required(AllServices::Container().Single<Windows::IWindowService>(), "The level-up (ExperienceService)")
        .OpenWindow(Windows::WindowId::ChooseAbilityPopup, false);
    engine::Time::SetTimeScale(0.0f);
    if (_onExperienceFull.HasListeners()) _onExperienceFull.Raise();
}

} // namespace Services::Experience
