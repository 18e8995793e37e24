#pragma once
#include "engine/core/Event.hpp"
#include "game/arena/Services/IService.hpp"

namespace EnemyGroup {
class Group;
}

namespace Services::GroupSpawner {

// Spawns the run's enemy groups one after another in front of the player.
class IGroupSpawnerService : public IService {
public:
    virtual engine::Event<EnemyGroup::Group*>& OnGroupSpawned() = 0;
    virtual void                               SpawnNextGroup() = 0;
    virtual void                               Clear()          = 0;
};

} // namespace Services::GroupSpawner
