/*
 * Hands out bullets from a pool and wires each one to the ability services once, when it joins the
 * pool. WarmUpPool must run after a scene is loaded and before the first CreateBullet, which
 * throws otherwise. Reused bullets keep the wiring they got from Prepare.
 */
#include "game/arena/Services/BulletFactory/BulletFactory.hpp"

#include <stdexcept>

#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "game/arena/Weapon/InFlight.hpp"
#include "game/arena/Weapon/Rebound.hpp"

namespace Services::BulletFactory {

BulletFactory::BulletFactory(Abilities::ReboundService::IReboundService* reboundService,
                             Abilities::InFlightService::IInFlightService* inFlightService)
    : _reboundService(reboundService), _inFlightService(inFlightService) {}

BulletFactory::~BulletFactory() = default;

void BulletFactory::WarmUpPool() {
    const engine::Prefab& bulletTemplate = engine::Resources::GetPrefab(BulletTemplatePath);
    engine::Entity&       container      = engine::World::Current().CreateEntity(ContainerName);
    // Replaces the pool of the previous scene, whose bullets went with their container.
    _bulletsPool = std::make_unique<Pool::ObjectsPool<::Weapon::Bullet>>(bulletTemplate, WarmUpCount, &container.transform());
    for (const engine::Ref<::Weapon::Bullet>& bullet : _bulletsPool->PoolElements()) Prepare(*bullet);
}

::Weapon::Bullet& BulletFactory::CreateBullet(engine::Vector3 spawnPoint) {
    if (!_bulletsPool) throw std::logic_error("Bullets were asked for before the bullet pool was warmed up");
    // GetFreeElement does not say whether it made a new bullet, so the size tells: 30 before and
    // 31 after means one was added and still needs Prepare.
    const std::size_t before = _bulletsPool->PoolElements().size();
    ::Weapon::Bullet& bullet = _bulletsPool->GetFreeElement();
    // A bullet that joined the pool just now is prepared like the warmed-up ones.
    if (_bulletsPool->PoolElements().size() != before) Prepare(bullet);
    bullet.transform().SetPosition(spawnPoint);
    return bullet;
}

// The template must supply both the rebound and the in-flight part, as both are dereferenced
// unchecked.
void BulletFactory::Prepare(::Weapon::Bullet& bullet) {
    bullet.Construct(_reboundService, _inFlightService);
    bullet.GetRebound()->Construct(this, _reboundService);
    bullet.GetInFlight()->Construct(this, _inFlightService);
}

} // namespace Services::BulletFactory
