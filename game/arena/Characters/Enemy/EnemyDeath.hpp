#pragma once
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Time.hpp"
#include "engine/math/Vector3.hpp"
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
// 2 s later. A body that has landed and lies still freezes where it lies; whenever more than
// MaxSimulatedCorpses lie about, the oldest freeze once they have landed or all but come to rest. So a
// massacre costs the physics little. A body frozen on one that is hidden thaws and falls again.
class EnemyDeath : public engine::Component {
public:
    static constexpr float HideBodySeconds     = 2.0f;
    static constexpr int   MaxSimulatedCorpses = 40;
    // Slower than these (units and radians per second) over SettleSteps fixed steps, a body has come to rest.
    static constexpr float SettledSpeed        = 0.6f;
    static constexpr float SettledSpin         = 3.0f;
    static constexpr int   SettleSteps         = 10;
    static constexpr float OverCapLeeway       = 4.0f; // times those speeds, for the oldest beyond the cap
    // A body has landed once, for LandedSteps in a row, its centre of mass rises or sinks slower than
    // LandedFallSpeed and its parts lie within LandedHeight times the standing body's height of one
    // another: resting on something, lying rather than kneeling or toppling. It then slides and flails
    // under LandedDrag and LandedAngularDrag (per second), and freezes once for LandedStillSteps steps its
    // centre of mass has stayed within LandedStillDistance of where it lay, and every part within
    // LandedPartDistance, its bone within LandedStillDegrees.
    static constexpr float LandedFallSpeed     = 0.3f;
    static constexpr float LandedHeight        = 0.35f;
    static constexpr int   LandedSteps         = 5;
    static constexpr float LandedDrag          = 10.0f;
    static constexpr float LandedAngularDrag   = 10.0f;
    static constexpr float LandedStillDistance = 0.03f;
    static constexpr float LandedPartDistance  = 0.1f;
    static constexpr float LandedStillDegrees  = 20.0f;
    static constexpr int   LandedStillSteps    = 5;
    // Falling freely, even through the top of a throw, the centre of mass cannot stay that slow so long.
    static_assert((LandedSteps - 1) * 9.81f * engine::Time::FixedDeltaTime > 2.0f * LandedFallSpeed);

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
    float                                     _standingHeight    = 0.0f; // of the parts, at the death
    std::vector<std::pair<float, float>>      _drags; // each part's own drag and angular drag, while landed
    struct Place {
        engine::Vector3 Position;
        engine::Vector3 Bone; // the part's up, along its bone
    };
    std::vector<Place> _place; // where the landed body's parts lay some steps ago
    engine::Vector3    _placeCentre;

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
    bool            IsBodyDown() const;
    void            DampBody(bool landed);
    void            MarkPlace();
    bool            StaysPut() const;
    engine::Vector3 CentreOfMass() const;
    bool            IsOverCap() const;
    void            FreezeBody() const;
    void            LetGoOfThoseOnTop();
    void            Thaw();
};

} // namespace Characters::Enemy
