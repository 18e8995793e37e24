#pragma once
#include "engine/core/Event.hpp"
#include "game/arena/Services/IService.hpp"

namespace Characters::Enemy { class ITarget; }

namespace Services::NearestEnemyFinder {

// Announces the living enemy nearest to the player: when the search starts, every 2.5 s of game time,
// when the current one dies, and when a group arrives while none is current.
class INearestTargetFinderService : public IService {
public:
    virtual engine::Event<Characters::Enemy::ITarget*>& OnTargetFound() = 0;
    virtual void                                        StartSearch()   = 0;
    virtual void                                        StopSearch()    = 0;
    virtual void                                        Clear()         = 0;
};

} // namespace Services::NearestEnemyFinder
