/*
 * Declares the bullet factory, which outlasts scenes while its pool belongs to just one.
 * WarmUpPool swaps in a new pool for each loaded scene, and CreateBullet draws from the current
 * one. The two ability services are only passed on to the bullets.
 */
#pragma once
#include <memory>

#include "game/arena/Pool/ObjectsPool.hpp"
#include "game/arena/Services/BulletFactory/IBulletFactory.hpp"
#include "game/arena/Weapon/Bullet.hpp"

namespace Services::Abilities::ReboundService { class IReboundService; }
namespace Services::Abilities::InFlightService { class IInFlightService; }

namespace Services::BulletFactory {

// Owns the bullet pool of the loaded scene and prepares every bullet that joins it.
class BulletFactory final : public IBulletFactory {
public:
    static constexpr const char* BulletTemplatePath = "Prefabs/Bullet";
    static constexpr const char* ContainerName      = "BulletsPoolContainer";
    // A starting size, not a limit: a 31st bullet in use at once makes the pool grow.
    static constexpr int         WarmUpCount        = 30;

private:
    Abilities::ReboundService::IReboundService*         _reboundService;
    Abilities::InFlightService::IInFlightService*       _inFlightService;
    // Null until the first WarmUpPool, so BulletsPool can return null too.
    std::unique_ptr<Pool::ObjectsPool<::Weapon::Bullet>> _bulletsPool;

public:
    BulletFactory(Abilities::ReboundService::IReboundService* reboundService,
                  Abilities::InFlightService::IInFlightService* inFlightService);
    ~BulletFactory() override;

    ::Weapon::Bullet& CreateBullet(engine::Vector3 spawnPoint) override;
    void              WarmUpPool() override;

    const Pool::ObjectsPool<::Weapon::Bullet>* BulletsPool() const { return _bulletsPool.get(); }

private:
    void Prepare(::Weapon::Bullet& bullet);
};

} // namespace Services::BulletFactory
