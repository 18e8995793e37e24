/*
 * Holds at most one timer routine, started by the owner or on enabling, which deactivates the
 * entity when the wait ends.
 */
#include "game/arena/Tools/DestroyWithDelay.hpp"

#include "engine/core/Entity.hpp"

namespace Tools {

void DestroyWithDelay::Awake() { _destroyDelay = engine::WaitForSeconds{_delay}; }

void DestroyWithDelay::OnEnable() {
    if (_startOnEnable) StartTimer();
}

// Clearing the handle on disabling lets a reused entity start a full new wait.
void DestroyWithDelay::OnDisable() { StopTimer(); }

void DestroyWithDelay::StartTimer() {
    if (_routine) return;
    _routine = StartRoutine(DestroyDelay());
}

void DestroyWithDelay::StopTimer() {
    if (!_routine) return;
    StopRoutine(_routine);
    _routine = {};
}

engine::Routine DestroyWithDelay::DestroyDelay() {
    co_await _destroyDelay;
    entity().SetActive(false);
}

} // namespace Tools
