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
// go limp on the corpse layer, stops walking and striking, gives one experience point and hides the body
// 2 s later. A body that has come to rest freezes where it lies; whenever more than MaxSimulatedCorpses lie
// about, the oldest freeze once they have all but come to rest. So a massacre costs the physics little.
class EnemyDeath : public engine::Component {
public:
    static constexpr float HideBodySeconds     = 2.0f;
    static constexpr int   MaxSimulatedCorpses = 40;
    // Slower than these (units and radians per second) over SettleSteps fixed steps, a body has come to rest.
    static constexpr float SettledSpeed        = 0.6f;
    static constexpr float SettledSpin         = 3.0f;
    static constexpr int   SettleSteps         = 10;
    static constexpr float OverCapLeeway       = 4.0f; // times those speeds, for the oldest beyond the cap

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
    int                                       _corpseLayer       = -1; // -1: the ragdoll keeps its layer

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

public:
    void SetParts(EnemyHealth& enemyHealth, EnemyMovement& enemyMovement, EnemyAttack& enemyAttack, engine::Puppet* puppet,
                  engine::CharacterController& characterController);

    // The layer the ragdoll's parts move to at the death.
    void SetCorpseLayer(int layer) { _corpseLayer = layer; }

    bool IsDied() const { return _isDied; }
    // Whether the body's parts are frozen: come to rest, or beyond the cap.
    bool IsBodyFrozen() const;

private:
    void            OnHealthChanged();
    void            Die();
    engine::Routine HideBodyDelay();
    engine::Routine RestBody();
    bool            IsBodyCalm(float leeway) const;
    bool            IsOverCap() const;
    void            FreezeBody() const;
};

} // namespace Characters::Enemy
