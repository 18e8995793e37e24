#include "game/arena/Services/DeadTargetCounter/DeadTargetCounterService.hpp"

#include "game/arena/Services/TargetsObserver/ITargetsObserver.hpp"

namespace Services::DeadTargetCounter {

DeadTargetCounterService::DeadTargetCounterService(TargetsObserver::ITargetsObserver* targetsObserver)
    : _targetsObserver(targetsObserver) {
    if (_targetsObserver) _targetsObserver->OnTargetDisabled().Subscribe(this, &DeadTargetCounterService::OnTargetDisabled);
}

} // namespace Services::DeadTargetCounter
