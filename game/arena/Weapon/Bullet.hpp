#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "game/arena/Pool/IPoolElement.hpp"

namespace engine {
class Rigidbody;
class TrailRenderer;
} // namespace engine
namespace Tools { class DisableWithDelay; }
namespace Characters::Enemy { class ITarget; }
namespace Services::Abilities::ReboundService { class IReboundService; }
namespace Services::Abilities::InFlightService { class IInFlightService; }

namespace Weapon {

class Rebound;
class InFlight;

// A pooled physics body that flies under a single push, damages and pushes the first hittable thing it
// strikes and then goes back to its pool. Its rebound and piercing parts spawn follow-up bullets on a hit.
class Bullet : public engine::Component, public Pool::IPoolElement {
public:
    // A direction this short counts as none.
    static constexpr float ZeroLength = 0.00001f;

private:
    engine::Ref<engine::TrailRenderer>                 _trailRenderer;
    engine::Ref<engine::Rigidbody>                     _rigidbody;
    engine::Ref<Tools::DisableWithDelay>               _disableWithDelay;
    engine::Ref<Rebound>                               _rebound;
    engine::Ref<InFlight>                              _inFlight;
    // Carries the target the struck entity belongs to, or null.
    engine::Event<Characters::Enemy::ITarget*>         _onHit;
    float                                              _damage = 0.0f;
    float                                              _pushForce = 0.0f;
    Services::Abilities::ReboundService::IReboundService*   _reboundService = nullptr;
    Services::Abilities::InFlightService::IInFlightService* _inFlightService = nullptr;
    engine::Vector3                                    _forceDirection;

protected:
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

public:
    // Editor-set
    void SetParts(engine::TrailRenderer* trailRenderer, engine::Rigidbody& rigidbody, Tools::DisableWithDelay& disableWithDelay,
                  Rebound& rebound, InFlight& inFlight);

    // Pool::IPoolElement
    bool IsActive() const override;
    void Activate() override;
    void Deactivate() override;

    void Construct(Services::Abilities::ReboundService::IReboundService* reboundService,
                   Services::Abilities::InFlightService::IInFlightService* inFlightService);
    void SetValues(float damage, float pushForce);
    void AddForce(engine::Vector3 direction, float force);

    engine::Event<Characters::Enemy::ITarget*>& OnHit() { return _onHit; }
    const engine::Vector3&                      ForceDirection() const { return _forceDirection; }
    float                                       Damage() const { return _damage; }
    float                                       PushForce() const { return _pushForce; }
    Rebound*                                    GetRebound() const { return _rebound.Get(); }
    InFlight*                                   GetInFlight() const { return _inFlight.Get(); }
    engine::Rigidbody*                          GetRigidbody() const { return _rigidbody.Get(); }

    // What a collision with `struck` does: hit it if it can be hit, then go back to the pool.
    void HitEntity(engine::Entity& struck, engine::Vector3 velocity);
};

} // namespace Weapon
