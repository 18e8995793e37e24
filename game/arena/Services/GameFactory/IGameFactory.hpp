#pragma once
#include "game/arena/Services/IService.hpp"

namespace engine { class Transform; }

namespace Services::GameFactory {

// Creates the player character at its initial point in the loaded scene.
class IGameFactory : public IService {
public:
    virtual void CreatePlayer(engine::Transform& initialPoint) = 0;
};

} // namespace Services::GameFactory
