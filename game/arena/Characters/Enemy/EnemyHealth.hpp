#pragma once
#include "engine/core/Component.hpp"
#include "game/arena/Characters/IHealth.hpp"

namespace Characters::Enemy {

// An enemy's health. It is 0 until the group's health multiplier sets it, and it is not clamped:
// hits after death keep lowering it.
class EnemyHealth : public engine::Component, public IHealth {
    int             _health = 0; // base health
    engine::Event<> _onHealthChanged;
    float           _maxHealth     = 0.0f;
    float           _currentHealth = 0.0f;

public:
    void SetBaseHealth(int health) { _health = health; }
    int  BaseHealth() const { return _health; }

    engine::Event<>& OnHealthChanged() override { return _onHealthChanged; }
    float            Current() const override { return _currentHealth; }
    float            Max() const override { return _maxHealth; }
    void             TakeDamage(float damage) override;
    void             RestoreHealth() override;

    // Maximum and current become base x (1 + multiplier); announces nothing.
    void CalculateHealth(float healthMultiplier);
};

} // namespace Characters::Enemy
