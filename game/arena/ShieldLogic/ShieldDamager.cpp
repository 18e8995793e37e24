/*
 * Solid and trigger contacts both end in Strike, which hits an entity that carries a hittable
 * component and ignores the others.
 */
#include "game/arena/ShieldLogic/ShieldDamager.hpp"

#include <limits>

#include "engine/core/Entity.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "game/arena/Characters/Enemy/IHittable.hpp"

namespace ShieldLogic {

void ShieldDamager::OnCollisionEnter(const engine::Collision& collision) {
    // The collision's own entity comes first, then the collider's; with neither, the contact is
    // dropped.
    engine::Entity* other = collision.Entity ? collision.Entity : (collision.Collider ? &collision.Collider->entity() : nullptr);
    if (other) Strike(*other);
}

void ShieldDamager::OnTriggerEnter(engine::Collider& other) { Strike(other.entity()); }

void ShieldDamager::Strike(engine::Entity& other) const {
    auto* hittable = other.GetComponent<Characters::Enemy::IHittable>();
    if (!hittable) return;
    // The damage is the largest finite float. With a push of 10, a body facing (0, 0, 1) gets (0,
    // 0, -10).
    hittable->Hit(std::numeric_limits<float>::max(), -(other.transform().forward() * _pushForce));
}

} // namespace ShieldLogic
