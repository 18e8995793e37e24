/*
 * Changes the health before raising the event, so that listeners read the new value; a hit also
 * gives a haptic impact.
 */
#include "game/arena/Characters/Player/PlayerHealth.hpp"

#include "engine/input/Haptics.hpp"

namespace Characters::Player {

void PlayerHealth::TakeDamage(float damage) {
    engine::Haptics::Impact(engine::ImpactStrength::Medium);
    _currentHealth -= damage;
    _onHealthChanged.Raise();
}

void PlayerHealth::RestoreHealth() {
    _currentHealth = static_cast<float>(_health);
    _onHealthChanged.Raise();
}

} // namespace Characters::Player
