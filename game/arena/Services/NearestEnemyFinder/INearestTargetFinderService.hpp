#pragma once

#include "game/arena/Services/IService.hpp"

namespace Services::NearestEnemyFinder {

// Announces the nearest living enemy to the player's weapon.
class INearestTargetFinderService : public IService {
public:
    virtual void StartSearch() = 0;
    virtual void Clear()       = 0;
};

} // namespace Services::NearestEnemyFinder
