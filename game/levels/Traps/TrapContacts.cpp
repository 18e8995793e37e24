/*
 * Shared contact helpers for the traps: they sort a collision into shot or enemy, and carry out
 * the kill, sound or camera shake. Missing objects are tolerated throughout, so callers can pass
 * on whatever the collision holds without checking it first.
 */
#include "game/levels/Traps/TrapContacts.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Entity.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/levels/Enemies/Enemy.hpp"
#include "game/levels/Enemies/EnemyBodyPart.hpp"
#include "game/levels/Managers/SoundManager.hpp"
#include "game/levels/Utility/CameraEffects.hpp"
#include "game/levels/Weapons/Bullet.hpp"
#include "game/levels/Weapons/GrenadeBullet.hpp"

namespace LevelGame::Traps {

namespace {
bool CarriesShot(const engine::Entity& entity) {
    return entity.GetComponent<Weapons::Bullet>() || entity.GetComponent<Weapons::GrenadeBullet>();
}
} // namespace

// The shot component may sit on the collider's own entity or on the entity the collision reports,
// so both are tried.
bool IsShot(const engine::Collision& collision) {
    if (collision.Collider && CarriesShot(collision.Collider->entity())) return true;
    return collision.Entity && CarriesShot(*collision.Entity);
}

// Searches from the nearest owner outward: the collider's entity and its parents first, then the
// attached rigidbody's entity. A body part found on the way ends the search, even if its enemy
// reference is empty and the result is null.
Enemies::Enemy* EnemyOf(const engine::Collider* collider) {
    if (!collider) return nullptr;
    const engine::Entity& entity = collider->entity();
    if (auto* enemy = entity.GetComponentInParent<Enemies::Enemy>()) return enemy;
    if (auto* part = entity.GetComponentInParent<Enemies::EnemyBodyPart>()) return part->enemy.Get();
    if (const engine::Rigidbody* body = collider->attachedRigidbody()) {
        if (auto* enemy = body->entity().GetComponentInParent<Enemies::Enemy>()) return enemy;
        if (auto* part = body->GetComponent<Enemies::EnemyBodyPart>()) return part->enemy.Get();
    }
    return nullptr;
}

void KillEnemyOf(const engine::Collision& collision) {
    if (Enemies::Enemy* enemy = EnemyOf(collision.Collider)) enemy->Kill();
}

// Silent when the source is null or no sound manager exists.
void PlayIfSoundOn(engine::AudioSource* source) {
    const Managers::SoundManager* sound = Managers::SoundManager::Instance.Get();
    if (source && sound && sound->SoundOn) source->Play();
}

void ShakeCamera() {
    if (CameraEffects* effects = CameraEffects::Instance.Get()) effects->ShakeCamera();
}

} // namespace LevelGame::Traps
