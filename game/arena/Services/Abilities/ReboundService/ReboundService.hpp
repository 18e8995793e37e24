/*
 * Counts how many times a bullet may rebound, as a level that upgrades raise and Clear sets back
 * to zero. There is no change event here, so users read the level when they need it.
 */
#pragma once
#include "game/arena/Services/Abilities/AbilityLevel.hpp"
#include "game/arena/Services/IService.hpp"

namespace Services::Abilities::ReboundService {

// Rebounding bullets: L rebounds per fired bullet.
class IReboundService : public IService {
public:
    virtual int  CurrentLevel() const = 0;
    virtual bool IsActive() const     = 0;
    virtual void UpgradeToNextLevel() = 0;
    virtual void Clear()              = 0;
};

class ReboundService final : public IReboundService {
    int _currentLevel = 0;

public:
    int  CurrentLevel() const override { return _currentLevel; }
    bool IsActive() const override { return _currentLevel > 0; }
    // NextLevel caps the result: 4 becomes 5, and 5 stays 5.
    void UpgradeToNextLevel() override { _currentLevel = NextLevel(_currentLevel); }
    void Clear() override { _currentLevel = 0; }
};

} // namespace Services::Abilities::ReboundService
