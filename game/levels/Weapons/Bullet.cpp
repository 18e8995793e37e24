/*
 * Carries a pooled bullet through its repeated flights. OnObjectCreate gives the copy a random
 * colour scheme, OnObjectSpawn clears the previous flight, and the weapon then pushes rb and sets
 * the damage. The flight ends in ReturnToPool, either from Update when the time is up or from
 * OnCollisionEnter after the damage and the hit effect. Returning means deactivating the entity,
 * so activeSelf also tells whether the bullet is still in flight.
 */
#include "game/levels/Weapons/Bullet.hpp"

#include "engine/core/Entity.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "game/levels/Enemies/EnemyBodyPart.hpp"
#include "game/levels/Utility/VFXCounter.hpp"

namespace LevelGame::Weapons {

void Bullet::Awake() {
    _go = &entity();
    trailRenderer = GetComponent<engine::TrailRenderer>();
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) material = renderer->sharedMaterial();
    rb = GetComponent<engine::Rigidbody>();
    tr = &transform();
    // Bursts leave from one point: bullets must not stop each other.
    static const std::uint32_t bulletsGroup = engine::Rigidbody::NewIgnoreGroup();
    // The static group is made once, at the first bullet's Awake, and shared by the later ones; a
    // separate group per bullet would not stop them from colliding with each other.
    if (auto* body = rb.Get()) body->SetIgnoreGroup(bulletsGroup);
}

void Bullet::OnObjectCreate() {
    // Without schemes the bullet keeps the material read in Awake and whatever effect paths it
    // already has.
    if (!bulletsDataConfig || bulletsDataConfig->Configs.empty()) return;
    const auto& schemes = bulletsDataConfig->Configs;
    // Chosen at creation and left alone by OnObjectSpawn, so a copy keeps its scheme through its
    // reuses.
    const auto& scheme  = schemes[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(schemes.size())))];
    _go->SetName(_go->name() + scheme.Tag);
    material            = scheme.BulletMaterial;
    hitColorEffect      = scheme.HitVFX;
    wallsHitColorEffect = scheme.WallsHitVFX;
    if (auto* trail = trailRenderer.Get()) {
        trail->SetStartColor(scheme.Color);
        trail->SetEndColor(scheme.Color);
    }
}

// The pool hands out its oldest copy even mid-flight: what is left of that flight goes, so the new
// push alone sets the speed and the bullet gets its whole flight time.
void Bullet::OnObjectSpawn() {
    _timer = 0.0f;
    if (auto* body = rb.Get()) {
        body->SetVelocity(engine::Vector3::zero);
        body->SetAngularVelocity(engine::Vector3::zero);
    }
    if (auto* trail = trailRenderer.Get()) trail->Clear();
}

void Bullet::SetBulletParameters(float damageCount, float pushForce) {
    _damage    = damageCount;
    _pushForce = pushForce;
}

void Bullet::Update() {
    _timer += engine::Time::deltaTime();
    if (_timer >= destroyTime) ReturnToPool();
}

void Bullet::OnDisable() {
    if (auto* trail = trailRenderer.Get()) trail->Clear();
}

void Bullet::OnCollisionEnter(const engine::Collision& collision) {
    if (!_go->activeSelf()) return; // a second contact of the same step
    auto* part = collision.Collider ? collision.Collider->GetComponent<Enemies::EnemyBodyPart>() : nullptr;
    const engine::Vector3 point = collision.Contacts.empty() ? tr->position() : collision.Contacts[0].Point;
    if (part) {
        // By now the collision has already changed the body's velocity, so the push direction
        // comes from the velocity before the step. A bullet that was almost at rest gives a zero
        // direction.
        const engine::Vector3 velocity = rb ? rb->velocityBeforeStep() : engine::Vector3::zero;
        const engine::Vector3 direction =
            velocity.magnitude() > 0.00001f ? velocity.normalized() : engine::Vector3::zero;
        part->Hit(_damage, direction, _pushForce);
    }
    ShowHitEffect(part ? hitColorEffect : wallsHitColorEffect, part != nullptr, point);
    ReturnToPool();
}

void Bullet::ReturnToPool() {
    _timer = 0.0f;
    if (auto* body = rb.Get()) body->SetVelocity(engine::Vector3::zero);
    // Deactivation also runs OnDisable, which clears the trail so that it does not stretch to the
    // next muzzle.
    _go->SetActive(false);
}

void Bullet::ShowHitEffect(const std::string& prefabPath, bool onEnemy, const engine::Vector3& point) {
    // A missing path or prefab costs only the visual effect; the damage has already been dealt.
    if (prefabPath.empty() || !engine::Resources::HasPrefab(prefabPath)) return;
    engine::Entity& effect =
        _go->world().Instantiate(engine::Resources::GetPrefab(prefabPath), point, engine::Quaternion::identity);
    if (VFXCounter* counter = VFXCounter::Instance.Get())
        counter->AddEffect(onEnemy ? VFXType::Hit : VFXType::Walls, effect);
}

} // namespace LevelGame::Weapons
