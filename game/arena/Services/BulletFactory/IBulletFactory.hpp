#pragma once
#include "engine/math/Vector3.hpp"
#include "game/arena/Services/IService.hpp"

namespace Weapon { class Bullet; }

namespace Services::BulletFactory {

// Makes the pooled bullets of the loaded scene.
class IBulletFactory : public IService {
public:
    // An active bullet at the point, taken from the pool (which grows when every bullet is in flight).
    virtual ::Weapon::Bullet& CreateBullet(engine::Vector3 spawnPoint) = 0;
    // A new pool for the scene just loaded.
    virtual void              WarmUpPool()                             = 0;
};

} // namespace Services::BulletFactory
