#pragma once
#include <cstdint>

#include "engine/core/Component.hpp"
#include "game/arena/Characters/IHealth.hpp"

namespace Characters::Player {

// The character's health: full when created, not refilled between the lobby and the run, free to go
// below zero (the death decides what that means).
class PlayerHealth : public engine::Component, public IHealth {
    std::int32_t    _health = 100; // the maximum
    engine::Event<> _onHealthChanged;
    float           _currentHealth = 100.0f;

protected:
    void Awake() override { _currentHealth = static_cast<float>(_health); }

public:
    void SetHealth(std::int32_t maximum) { _health = maximum; }

    engine::Event<>& OnHealthChanged() override { return _onHealthChanged; }
    float            Current() const override { return _currentHealth; }
    float            Max() const override { return static_cast<float>(_health); }
    void             TakeDamage(float damage) override;
    void             RestoreHealth() override;
};

} // namespace Characters::Player
