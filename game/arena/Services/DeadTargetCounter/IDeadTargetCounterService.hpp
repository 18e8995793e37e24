#pragma once

#include "game/arena/Services/IService.hpp"

namespace Services::DeadTargetCounter {

// Counts the enemies killed in the current run.
class IDeadTargetCounterService : public IService {
public:
    virtual int  DeadTargetsCount() const = 0;
    virtual void Clear()                  = 0;
};

} // namespace Services::DeadTargetCounter
