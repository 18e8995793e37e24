/*
 * Keeps the walking speed level of the current run and turns a base speed into the upgraded one.
 * An upgrade changes the level first and then raises OnLevelChanged, so a listener that calls
 * GetUpgradedSpeed gets the new value.
 */
#pragma once
#include "engine/core/Event.hpp"
#include "game/arena/Services/Abilities/AbilityLevel.hpp"
#include "game/arena/Services/IService.hpp"

namespace Services::Abilities::PlayerMovementSpeedAbility {

// Faster walking: one world unit per second per level.
class IMovementSpeedAbilityService : public IService {
public:
    virtual engine::Event<>& OnLevelChanged()                        = 0;
    virtual void             UpgradeToNextLevel()                    = 0;
    virtual float            GetUpgradedSpeed(float defaultSpeed) const = 0;
    virtual void             Clear()                                 = 0;
};

class MovementSpeedAbilityService final : public IMovementSpeedAbilityService {
    engine::Event<> _onLevelChanged;
    int             _currentLevel = 0;

public:
    engine::Event<>& OnLevelChanged() override { return _onLevelChanged; }
    void             UpgradeToNextLevel() override {
        _currentLevel = NextLevel(_currentLevel);
        _onLevelChanged.Raise();
    }
    // The bonus is added, not multiplied: at level 3 a base of 5 gives 8, and at level 0 the base
    // comes back unchanged.
    float GetUpgradedSpeed(float defaultSpeed) const override { return static_cast<float>(_currentLevel) + defaultSpeed; }
    // Raises no event, so a speed worked out earlier stays as it was until it is asked for again.
    void  Clear() override { _currentLevel = 0; }
    int   CurrentLevel() const { return _currentLevel; }
};

} // namespace Services::Abilities::PlayerMovementSpeedAbility
