/*
 * Enabling starts one timer routine and disabling cancels it, so time from an earlier activation
 * is not carried over.
 */
#include "game/arena/Tools/AutomaticallyDisableWithDelay.hpp"

#include "engine/core/Entity.hpp"

namespace Tools {

// The wait is built once here, so a later SetDelay does not change it.
void AutomaticallyDisableWithDelay::Awake() { _disableDelay = engine::WaitForSeconds{_delay}; }

void AutomaticallyDisableWithDelay::OnEnable() {
    if (_routine) return;
    _routine = StartRoutine(DisableDelay());
}

void AutomaticallyDisableWithDelay::OnDisable() {
    if (!_routine) return;
    StopRoutine(_routine);
    _routine = {};
}

engine::Routine AutomaticallyDisableWithDelay::DisableDelay() {
    co_await _disableDelay;
    entity().SetActive(false);
}

} // namespace Tools
