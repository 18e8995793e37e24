/*
 * Ties the kill counter to the targets observer once, at construction; from then on each raise of
 * the observer's disabled event adds one to the count held in the header.
 */
#include "game/arena/Services/DeadTargetCounter/DeadTargetCounterService.hpp"

#include "game/arena/Services/RequiredService.hpp"
#include "game/arena/Services/TargetsObserver/ITargetsObserver.hpp"

namespace Services::DeadTargetCounter {

DeadTargetCounterService::DeadTargetCounterService(TargetsObserver::ITargetsObserver* targetsObserver)
    : _targetsObserver(targetsObserver) {
    Required(_targetsObserver, "The kill counter (DeadTargetCounterService)")
        .OnTargetDisabled()
        .Subscribe(this, &DeadTargetCounterService::OnTargetDisabled);
}

} // namespace Services::DeadTargetCounter
