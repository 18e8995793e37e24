#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace Infrastructure::States { class IGameStateMachine; }
namespace Services::BehavioursProvider { class IBehaviourProvider; }

namespace Characters::Player {

class PlayerHealth;
class PlayerMovement;
class PlayerAttack;

// Ends the run once, when health reaches zero: the character stops, loses its weapon and the game
// enters its fail state. Nothing brings it back.
class PlayerDeath : public engine::Component {
    engine::Ref<PlayerHealth>                       _playerHealth;
    engine::Ref<PlayerMovement>                     _playerMovement;
    engine::Ref<PlayerAttack>                       _playerAttack;
    bool                                            _isDied = false;
    Infrastructure::States::IGameStateMachine*      _gameStateMachine = nullptr;
    Services::BehavioursProvider::IBehaviourProvider* _behaviourProvider = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    // Editor-set
    void SetParts(PlayerHealth& health, PlayerMovement& movement, PlayerAttack& attack);

    void Construct(Infrastructure::States::IGameStateMachine* gameStateMachine,
                   Services::BehavioursProvider::IBehaviourProvider* behaviourProvider);

    bool IsDied() const { return _isDied; }

private:
    void OnHealthChanged();
    void Die();
};

} // namespace Characters::Player
