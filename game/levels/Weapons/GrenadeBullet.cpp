/*
 * Bursts the grenade early on touching a body part; other contacts leave the fuse running.
 */
#include "game/levels/Weapons/GrenadeBullet.hpp"

#include "engine/core/Entity.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "game/levels/Enemies/EnemyBodyPart.hpp"

namespace LevelGame::Weapons {

engine::Collider* GrenadeBullet::FindCollider() const { return GetComponent<engine::BoxCollider>(); }

void GrenadeBullet::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.Collider || !collision.Collider->GetComponent<Enemies::EnemyBodyPart>()) return;
    // The burst replaces the fuse's own ending, so the countdown is dropped first.
    StopFuse();
    Explosion();
}

} // namespace LevelGame::Weapons
