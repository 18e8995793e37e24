#pragma once

#include "game/arena/Services/IService.hpp"

namespace Services::TargetsObserver {

// Lists the living enemies of the spawned groups.
class ITargetsObserver : public IService {
public:
    virtual void Clear() = 0;
};

} // namespace Services::TargetsObserver
