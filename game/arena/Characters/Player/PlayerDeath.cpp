/*
 * Listens to the player's health while enabled and, at the first change that leaves it at zero or
 * below, ends the run: movement and attack go off, the weapon is destroyed and the state machine
 * enters the fail state. SetParts has to come before OnEnable, which subscribes to the health, and
 * Construct before the death, which needs both services.
 */
#include "game/arena/Characters/Player/PlayerDeath.hpp"

#include <string_view>

#include "engine/input/Haptics.hpp"
#include "game/arena/Characters/Player/PlayerAttack.hpp"
#include "game/arena/Characters/Player/PlayerHealth.hpp"
#include "game/arena/Characters/Player/PlayerMovement.hpp"
#include "game/arena/Infrastructure/States/FailState.hpp"
#include "game/arena/Infrastructure/States/IGameStateMachine.hpp"
#include "game/arena/Services/BehavioursProvider/IBehaviourProvider.hpp"
#include "game/arena/Services/RequiredService.hpp"
#include "game/arena/Weapon/WeaponBase.hpp"

namespace Characters::Player {

void PlayerDeath::SetParts(PlayerHealth& health, PlayerMovement& movement, PlayerAttack& attack) {
    _playerHealth   = health;
    _playerMovement = movement;
    _playerAttack   = attack;
}

void PlayerDeath::Construct(Infrastructure::States::IGameStateMachine* gameStateMachine,
                            Services::BehavioursProvider::IBehaviourProvider* behaviourProvider) {
    _gameStateMachine  = gameStateMachine;
    _behaviourProvider = behaviourProvider;
}

void PlayerDeath::OnEnable() {
    if (PlayerHealth* health = _playerHealth.Get()) health->OnHealthChanged().Subscribe(this, &PlayerDeath::OnHealthChanged);
}

void PlayerDeath::OnDisable() {
    if (PlayerHealth* health = _playerHealth.Get()) health->OnHealthChanged().Unsubscribe(this, &PlayerDeath::OnHealthChanged);
}

void PlayerDeath::OnHealthChanged() {
    if (_playerHealth->Current() <= 0.0f) Die();
}

void PlayerDeath::Die() {
    // Health is not clamped, so a further hit on a dead player raises the event and arrives here
    // again.
    if (_isDied) return;
    engine::Haptics::Impact(engine::ImpactStrength::Heavy);
    // Set before the steps below, so that a change of health during them cannot start a second
    // death.
    _isDied = true;
    _playerMovement->SetEnabled(false);
    _playerAttack->SetEnabled(false);
    // Without either the run would go on around a dead character.
    constexpr std::string_view user = "The player's death (PlayerDeath)";
    // The weapon may be absent, but the provider itself is required.
    if (::Weapon::WeaponBase* weapon = Services::Required(_behaviourProvider, user).Weapon()) weapon->DestroyWeapon();
    Services::Required(_gameStateMachine, user).Enter<Infrastructure::States::FailState>();
}

} // namespace Characters::Player
