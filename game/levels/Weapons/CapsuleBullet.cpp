#include "game/levels/Weapons/CapsuleBullet.hpp"

#include "engine/core/Entity.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "game/levels/Weapons/Bullet.hpp"

namespace LevelGame::Weapons {

engine::Collider* CapsuleBullet::FindCollider() const { return GetComponent<engine::CapsuleCollider>(); }

void CapsuleBullet::OnCollisionEnter(const engine::Collision& collision) {
    engine::Rigidbody* body = _rb.Get();
    // Stuck once: later bumps must not carry it off. Nor does it ride a pooled bullet, which would
    // take it out of play when it goes back to the pool.
    if (!body || body->isKinematic() || !collision.Entity || collision.Entity->CompareTag(Bullet::PoolTag)) return;
    body->SetVelocity(engine::Vector3::zero);
    _tr->SetParent(&collision.Entity->transform(), true);
    body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    body->SetIsKinematic(true);
    if (auto* trail = trailRenderer.Get()) trail->Clear();
}

} // namespace LevelGame::Weapons
