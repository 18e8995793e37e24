/*
 * Keeps the shooting range level and works out the longer range from a base the caller supplies.
 * The service stores no range itself, so callers must pass the base each time and not an already
 * upgraded value, which would be raised twice. UpgradeToNextLevel stores the level before raising
 * the event.
 */
#pragma once
#include "engine/core/Event.hpp"
#include "game/arena/Services/Abilities/AbilityLevel.hpp"
#include "game/arena/Services/IService.hpp"

namespace Services::Abilities::ShootingRangeAbility {

// Longer range: +22 % of the base range per level.
class IShootingRangeAbilityService : public IService {
public:
    virtual engine::Event<>& OnLevelChanged()                         = 0;
    virtual void             UpgradeToNextLevel()                     = 0;
    virtual float            GetUpgradedRange(float defaultRange) const = 0;
    virtual void             Clear()                                  = 0;
};

class ShootingRangeAbilityService final : public IShootingRangeAbilityService {
public:
    static constexpr float UpgradePercentage = 22.0f;

private:
    engine::Event<> _onLevelChanged;
    int             _currentLevel = 0;

public:
    engine::Event<>& OnLevelChanged() override { return _onLevelChanged; }
    void             UpgradeToNextLevel() override {
        _currentLevel = NextLevel(_currentLevel);
        _onLevelChanged.Raise();
    }
    float GetUpgradedRange(float defaultRange) const override {
        // Linear in the level, not compounded: a base of 10 gives 10 / 100 * 22 * 2 + 10 = 14.4 at
        // level 2 and 21 at level 5.
        return defaultRange / 100.0f * UpgradePercentage * static_cast<float>(_currentLevel) + defaultRange;
    }
    void Clear() override { _currentLevel = 0; }
    int  CurrentLevel() const { return _currentLevel; }
};

} // namespace Services::Abilities::ShootingRangeAbility
