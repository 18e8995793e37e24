#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/routines/Routine.hpp"

namespace engine {
class CharacterController;
class Puppet;
} // namespace engine
namespace Services::Experience {
class IExperienceService;
}

namespace Characters::Enemy {

class EnemyAttack;
class EnemyHealth;
class EnemyMovement;

// Runs the enemy's death once, when its health drops to 0 or below: tells everyone, lets the ragdoll
// go limp, stops walking and striking, gives one experience point and hides the body 2 s later.
class EnemyDeath : public engine::Component {
public:
    static constexpr float HideBodySeconds = 2.0f;

private:
    engine::Ref<EnemyHealth>                 _enemyHealth;
    engine::Ref<EnemyMovement>               _enemyMovement;
    engine::Ref<EnemyAttack>                 _enemyAttack;
    engine::Ref<engine::Puppet>              _puppet;
    engine::Ref<engine::CharacterController> _characterController;

public:
    engine::Event<> OnHappened;

private:
    Services::Experience::IExperienceService* _experienceService = nullptr;
    bool                                      _isDied            = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

public:
    void SetParts(EnemyHealth& enemyHealth, EnemyMovement& enemyMovement, EnemyAttack& enemyAttack, engine::Puppet* puppet,
                  engine::CharacterController& characterController);

    bool IsDied() const { return _isDied; }

private:
    void            OnHealthChanged();
    void            Die();
    engine::Routine HideBodyDelay();
};

} // namespace Characters::Enemy
