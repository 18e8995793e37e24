/*
 * Takes a pooled bullet through one shot: Activate switches its entity on and starts the timer,
 * SetValues sets the damage and the abilities, AddForce launches it, and a collision ends in
 * HitEntity. The Rebound and InFlight parts listen to the hit event raised there and fire
 * follow-up bullets from it. Their enabled flags belong to the single shot and are cleared in
 * OnDisable.
 */
#include "game/arena/Weapon/Bullet.hpp"

#include "engine/core/Entity.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "game/arena/Characters/Enemy/IHittable.hpp"
#include "game/arena/Characters/Enemy/ITarget.hpp"
#include "game/arena/Services/Abilities/InFlightService/InFlightService.hpp"
#include "game/arena/Services/Abilities/ReboundService/ReboundService.hpp"
#include "game/arena/Tools/DisableWithDelay.hpp"
#include "game/arena/Weapon/InFlight.hpp"
#include "game/arena/Weapon/Rebound.hpp"

namespace Weapon {

namespace {
// Vectors no longer than ZeroLength give zero, which avoids dividing by almost nothing; (0, 0, 4)
// gives (0, 0, 1).
engine::Vector3 DirectionOf(engine::Vector3 v) {
    const float length = v.magnitude();
    return length <= Bullet::ZeroLength ? engine::Vector3::zero : v / length;
}
} // namespace

void Bullet::SetParts(engine::TrailRenderer* trailRenderer, engine::Rigidbody& rigidbody,
                      Tools::DisableWithDelay& disableWithDelay, Rebound& rebound, InFlight& inFlight) {
    _trailRenderer    = trailRenderer;
    _rigidbody        = rigidbody;
    _disableWithDelay = disableWithDelay;
    _rebound          = rebound;
    _inFlight         = inFlight;
}

bool Bullet::IsActive() const { return entity().activeInHierarchy(); }

void Bullet::Activate() {
    entity().SetActive(true);
    // OnDisable stops the timer, so a reused bullet needs it started again.
    _disableWithDelay->StartTimer();
}

void Bullet::Deactivate() { entity().SetActive(false); }

// Whatever switched it off, a bullet goes back to the pool plain and still.
void Bullet::OnDisable() {
    if (engine::Rigidbody* body = _rigidbody.Get()) body->SetVelocity(engine::Vector3::zero);
    if (engine::TrailRenderer* trail = _trailRenderer.Get()) trail->Clear();
    // SetValues takes an enabled part as the sign of a follow-up bullet, so a part left on here
    // would make the next shot skip its ability setup.
    if (Rebound* rebound = _rebound.Get()) rebound->SetEnabled(false);
    if (InFlight* inFlight = _inFlight.Get()) inFlight->SetEnabled(false);
    if (Tools::DisableWithDelay* timer = _disableWithDelay.Get()) timer->StopTimer();
}

void Bullet::Construct(Services::Abilities::ReboundService::IReboundService* reboundService,
                       Services::Abilities::InFlightService::IInFlightService* inFlightService) {
    _reboundService  = reboundService;
    _inFlightService = inFlightService;
}

void Bullet::SetValues(float damage, float pushForce) {
    _damage    = damage;
    _pushForce = pushForce;
    // A follow-up bullet: the part that spawned it configures it.
    if (_rebound->enabled() || _inFlight->enabled()) return;
    const bool rebounds = _reboundService->IsActive();
    // The level doubles as the count: at level 2 this bullet can rebound, its follow-up can once
    // more, and the one after that has none left.
    if (rebounds) _rebound->SetValues(damage, pushForce, _reboundService->CurrentLevel());
    _rebound->SetEnabled(rebounds);
    const bool pierces = _inFlightService->IsActive();
    if (pierces) _inFlight->SetValues(damage, pushForce, _inFlightService->CurrentLevel());
    _inFlight->SetEnabled(pierces);
}

void Bullet::AddForce(engine::Vector3 direction, float force) {
    // Kept at full length because InFlight scales its spawn offset by it. The push below uses the
    // unit direction, so a distant target does not make for a faster bullet.
    _forceDirection = direction;
    _rigidbody->AddForce(DirectionOf(direction) * force, engine::ForceMode::Force);
}

void Bullet::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.Entity) return;
    // The relative velocity is the other's minus ours before the impact: ours is its opposite.
    HitEntity(*collision.Entity, -collision.RelativeVelocity);
}

void Bullet::HitEntity(engine::Entity& struck, engine::Vector3 velocity) {
    if (!IsActive()) return; // a second contact in the same step
    if (auto* hittable = struck.GetComponent<Characters::Enemy::IHittable>()) {
        hittable->Hit(_damage, DirectionOf(velocity) * _pushForce);
        // Raised while the bullet is still active: deactivating first would disable the ability
        // parts and drop their subscriptions, and no follow-up would be fired.
        _onHit.Raise(struck.GetComponentInParent<Characters::Enemy::ITarget>());
    }
    // Also reached when the struck entity cannot be hit; the bullet then ends without an event and
    // so without follow-ups.
    Deactivate();
}

} // namespace Weapon
