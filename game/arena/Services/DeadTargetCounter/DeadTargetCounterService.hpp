#pragma once
#include "game/arena/Services/DeadTargetCounter/IDeadTargetCounterService.hpp"

namespace Services::TargetsObserver {
class ITargetsObserver;
}

namespace Services::DeadTargetCounter {

// Every target death of the run, pop-up or not; cleared when the next run begins, so that the
// fail state can still pay for this one.
class DeadTargetCounterService final : public IDeadTargetCounterService {
    TargetsObserver::ITargetsObserver* _targetsObserver;
    int                                _deadTargetsCount = 0;

public:
    explicit DeadTargetCounterService(TargetsObserver::ITargetsObserver* targetsObserver);

    int  DeadTargetsCount() const override { return _deadTargetsCount; }
    void Clear() override { _deadTargetsCount = 0; }

private:
    void OnTargetDisabled() { _deadTargetsCount += 1; }
};

} // namespace Services::DeadTargetCounter
