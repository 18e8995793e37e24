#include "game/arena/ShieldLogic/ShieldToggler.hpp"

#include "engine/core/Entity.hpp"

namespace ShieldLogic {

void ShieldToggler::Show() {
    if (entity().activeInHierarchy() && _timer) {
        StopRoutine(_timer);
        _timer = {};
    }
    entity().SetActive(true);
    if (!_timer) _timer = StartRoutine(ShieldEnabledDuration());
}

// Hiding ends the timer with the entity, so the handle is dropped too: the next Show starts afresh.
void ShieldToggler::Hide() {
    if (_timer) {
        StopRoutine(_timer);
        _timer = {};
    }
    entity().SetActive(false);
}

engine::Routine ShieldToggler::ShieldEnabledDuration() {
    co_await engine::WaitForSeconds{_showDuration};
    _timer = {};
    Hide();
}

} // namespace ShieldLogic
