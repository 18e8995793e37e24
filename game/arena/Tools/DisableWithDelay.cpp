/*
 * Runs at most one timer routine for its owner, using the wait built in Awake, so SetDelay matters
 * only before then.
 */
#include "game/arena/Tools/DisableWithDelay.hpp"

#include "engine/core/Entity.hpp"

namespace Tools {

void DisableWithDelay::Awake() { _disableDelay = engine::WaitForSeconds{_delay}; }

void DisableWithDelay::StartTimer() {
    // A set handle, even of a finished timer, makes this call do nothing.
    if (_routine) return;
    _routine = StartRoutine(DisableDelay());
}

void DisableWithDelay::StopTimer() {
    if (!_routine) return;
    StopRoutine(_routine);
    _routine = {};
}

engine::Routine DisableWithDelay::DisableDelay() {
    co_await _disableDelay;
    entity().SetActive(false);
}

} // namespace Tools
