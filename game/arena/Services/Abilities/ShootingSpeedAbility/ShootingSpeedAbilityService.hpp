/*
 * Keeps the shooting speed level and scales a base fire rate by it. Listeners of OnLevelChanged
 * are told after the level has changed and fetch the new rate through GetUpgradedFireRate. Clear
 * drops the level to zero without an event, so a rate fetched before it has to be fetched again.
 */
#pragma once
#include "engine/core/Event.hpp"
#include "game/arena/Services/Abilities/AbilityLevel.hpp"
#include "game/arena/Services/IService.hpp"

namespace Services::Abilities::ShootingSpeedAbility {

// Faster shooting: +22 % of the base fire rate per level.
class IShootingSpeedAbilityService : public IService {
public:
    virtual engine::Event<>& OnLevelChanged()                          = 0;
    virtual void             UpgradeToNextLevel()                      = 0;
    virtual void             Clear()                                   = 0;
    virtual float            GetUpgradedFireRate(float defaultSpeed) const = 0;
};

class ShootingSpeedAbilityService final : public IShootingSpeedAbilityService {
public:
    static constexpr float UpgradePercentage = 22.0f;

private:
    engine::Event<> _onLevelChanged;
    int             _currentLevel = 0;

public:
    engine::Event<>& OnLevelChanged() override { return _onLevelChanged; }
    // Raises OnLevelChanged also when the level was already the highest.
    void UpgradeToNextLevel() override {
        _currentLevel = NextLevel(_currentLevel);
        _onLevelChanged.Raise();
    }
    void  Clear() override { _currentLevel = 0; }
    float GetUpgradedFireRate(float defaultSpeed) const override {
        // Each level adds the same share of the base: a rate of 4 becomes 4.88 at level 1 and 8.4
        // at level 5, the highest. Level 0 returns the base.
        return defaultSpeed / 100.0f * UpgradePercentage * static_cast<float>(_currentLevel) + defaultSpeed;
    }
    int CurrentLevel() const { return _currentLevel; }
};

} // namespace Services::Abilities::ShootingSpeedAbility
