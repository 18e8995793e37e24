/*
 * Changes the health first and raises the event after it, so a listener reads the new value.
 */
#include "game/arena/Characters/Enemy/EnemyHealth.hpp"

namespace Characters::Enemy {

void EnemyHealth::TakeDamage(float damage) {
    _currentHealth -= damage;
    if (_onHealthChanged.HasListeners()) _onHealthChanged.Raise();
}

void EnemyHealth::RestoreHealth() {
    _currentHealth = static_cast<float>(_health);
    if (_onHealthChanged.HasListeners()) _onHealthChanged.Raise();
}

void EnemyHealth::CalculateHealth(float healthMultiplier) {
    const float base = static_cast<float>(_health);
    // A base of 100 and a multiplier of 0.5 give 150 for both; a multiplier of 0 gives the plain
    // base.
    _maxHealth = _currentHealth = base * healthMultiplier + base;
}

} // namespace Characters::Enemy
