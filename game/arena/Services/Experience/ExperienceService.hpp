#pragma once
#include "game/arena/Services/Experience/IExperienceService.hpp"

namespace Services::Experience {

// One point per killed enemy; each level's target is 8 plus 30 % of the previous target per level
// reached. Meeting the target exactly pauses the game and opens the ability pop-up over the game window.
class ExperienceService final : public IExperienceService {
public:
    static constexpr int FirstLevelExperienceTargetCount = 8;
    static constexpr int UpgradingPercentage             = 30;

private:
    engine::Event<> _onChanged;
    engine::Event<> _onExperienceFull;
    int             _experienceCount       = 0;
    int             _level                 = 0;
    int             _targetExperienceCount = 0;

public:
    ExperienceService();

    engine::Event<>& OnChanged() override { return _onChanged; }
    engine::Event<>& OnExperienceFull() override { return _onExperienceFull; }
    int              CurrentExperienceCount() const override { return _experienceCount; }
    int              TargetExperienceCount() const override { return _targetExperienceCount; }
    int              Level() const { return _level; }

    void Add(int value) override;
    // Back to level 0 with the first target; announces nothing.
    void Clear() override;
    void IncreaseLevel() override;

private:
    int  NextTarget(int currentTarget) const;
    void OnFull();
};

} // namespace Services::Experience
