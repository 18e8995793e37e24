/*
 * Blows the barrel up when a shot hits it. OnCollisionEnter filters the contacts and calls
 * Explode, which starts the shake, animation, sound and effects, then kills enemies and pushes
 * bodies around the barrel. RemoveLater destroys the entity after a delay, which leaves the
 * animation and sound time to play.
 */
#include "game/levels/Traps/Barrel.hpp"

#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/levels/Enemies/Enemy.hpp"
#include "game/levels/Traps/TrapContacts.hpp"

namespace LevelGame::Traps {

namespace {
engine::Entity* Spawn(engine::World& world, const std::string& path, const engine::Vector3& at, const engine::Quaternion& rotation) {
    // An empty or unknown path yields null instead of an effect, so a missing prefab does not stop
    // the rest of the explosion.
    if (path.empty() || !engine::Resources::HasPrefab(path)) return nullptr;
    return &world.Instantiate(engine::Resources::GetPrefab(path), at, rotation);
}
} // namespace

void Barrel::Awake() { _tr = &transform(); }

void Barrel::OnCollisionEnter(const engine::Collision& collision) {
    // The barrel still exists during RemoveDelay, so the flag keeps further shots from setting it
    // off again.
    if (_isExplosion || !IsShot(collision)) return;
    Explode();
    _isExplosion = true;
}

void Barrel::Explode() {
    ShakeCamera();
    if (auto* anim = animator.Get()) anim->SetTrigger("explosion");
    if (engine::Entity* stand = bottom.Get()) stand->SetActive(false);
    PlayIfSoundOn(audioSource.Get());
    engine::World& world = entity().world();
    // The effect appears at its marker, or at the barrel itself when none is set. The blast
    // further down is centred on the barrel in both cases.
    const engine::Vector3 at = explosionPosition ? explosionPosition->transform().position() : _tr->position();
    Spawn(world, VFX, at, engine::Random::rotationUniform());
    if (!paintbleVFX.empty()) {
        const engine::Vector3 splash = paintbleVFXTransform ? paintbleVFXTransform->transform().position() : _tr->position();
        Spawn(world, paintbleVFX, splash, engine::Quaternion::identity);
    }
    const engine::Vector3 centre = _tr->position();
    for (engine::Collider* collider : engine::Physics::OverlapSphere(centre, radius)) {
        engine::Rigidbody* body = collider->attachedRigidbody();
        // Colliders with no rigidbody are dropped before the enemy test, so an enemy dies only
        // through a collider attached to a body.
        if (!body) continue;
        if (Enemies::Enemy* enemy = EnemyOf(collider)) enemy->Kill();
        body->AddExplosionForce(force, centre, radius);
    }
    StartRoutine(RemoveLater());
}

engine::Routine Barrel::RemoveLater() {
    co_await engine::WaitForSeconds{RemoveDelay};
    entity().world().Destroy(entity());
}

} // namespace LevelGame::Traps
