/*
 * Runs a grenade from its fuse to its burst. Awake caches the parts and starts the fuse, which
 * ends in Explosion; a subclass can get there earlier through StopFuse and Explosion. The burst
 * turns the grenade at random, fires pooled bullets along the up axes of its spawn points and then
 * destroys the entity.
 */
#include "game/levels/Weapons/BaseGrenade.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Entity.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "game/levels/Managers/SoundManager.hpp"
#include "game/levels/Utility/Pooler.hpp"
#include "game/levels/Weapons/Bullet.hpp"

namespace LevelGame::Weapons {

void BaseGrenade::Awake() {
    _rb       = GetComponent<engine::Rigidbody>();
    _tr       = &transform();
    _collider = FindCollider();
    // A trail that is already wired stays when the grenade itself has none.
    if (auto* trail = GetComponent<engine::TrailRenderer>()) trailRenderer = trail;
    _fuse = StartRoutine(Fuse());
}

void BaseGrenade::FindSpawnPoints(const char* prefix) {
    spawnPoints.clear();
    std::vector<engine::Transform*> found;
    for (engine::Transform* child : transform().children())
        if (child->entity().name().starts_with(prefix)) found.push_back(child);
    std::ranges::sort(found, {}, [](const engine::Transform* t) { return t->entity().name(); });
    for (engine::Transform* point : found) spawnPoints.emplace_back(point->entity());
}

engine::Routine BaseGrenade::Fuse() {
    float timer = explosionTime;
    // A zero or negative explosionTime skips the loop and bursts without waiting a frame.
    while (timer > 0.0f) {
        timer -= engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    Explosion();
}

void BaseGrenade::StopFuse() { StopRoutine(_fuse); }

void BaseGrenade::Tumble() {
    engine::Vector3 euler = _tr->eulerAngles();
    const int   axis    = engine::Random::Range(0, 3);
    const float degrees = static_cast<float>(engine::Random::Range(0, 180));
    if (axis == 0) euler.x += degrees;
    else if (axis == 1) euler.y += degrees;
    else euler.z += degrees;
    _tr->SetRotation(engine::Quaternion::Euler(euler));
}

// Two contacts of one step could each set it off; it bursts once.
void BaseGrenade::Explosion() {
    if (_exploded) return;
    _exploded = true;
    // The spawn points are children and turn with the grenade, so this has to come before their
    // positions and up axes are read below; it gives each burst a different pattern.
    Tumble();
    // The bullets start close to the grenade and go back to the pool at their first collision, so
    // its own collider must not be in their way.
    if (auto* collider = _collider.Get()) collider->SetEnabled(false);
    // A template without sounds bursts silently rather than failing.
    if (!explosionSounds.empty())
        Managers::SoundManager::PlaySound(
            explosionSounds[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(explosionSounds.size())))]);
    Pooler* pooler = Pooler::Instance.Get();
    for (const auto& point : spawnPoints) {
        engine::Entity* spawn = point.Get();
        // Without a pool or a point no bullet leaves, but the grenade is still destroyed at the
        // end.
        if (!spawn || !pooler) continue;
        engine::Entity* copy =
            pooler->SpawnFromPool(Bullet::PoolTag, spawn->transform().position(), engine::Quaternion::identity);
        auto* bullet = copy ? copy->GetComponent<Bullet>() : nullptr;
        if (!bullet || !bullet->rb) continue;
        bullet->rb->AddForce(spawn->transform().up() * BurstForce, engine::ForceMode::Force);
        bullet->SetBulletParameters(damage, BurstPush);
    }
    entity().world().Destroy(entity());
}

} // namespace LevelGame::Weapons
