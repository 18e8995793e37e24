#pragma once

#include "game/arena/Services/IService.hpp"

namespace Services::BulletFactory {

// Makes the pooled bullets of the loaded scene.
class IBulletFactory : public IService {
public:
    virtual void WarmUpPool() = 0;
};

} // namespace Services::BulletFactory
