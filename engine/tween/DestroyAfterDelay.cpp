/*
 * Runs one routine per enabled period that waits, optionally shrinks the entity and then destroys
 * it; disabling cancels it, and enabling again starts the full delay afresh.
 */
#include "engine/tween/DestroyAfterDelay.hpp"

#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/TransformTweens.hpp"

namespace engine {

void DestroyAfterDelay::OnEnable() {
    if (!_routine) _routine = StartRoutine(DestroyDelay());
}

void DestroyAfterDelay::OnDisable() {
    if (!_routine) return;
    StopRoutine(_routine);
    _routine = {};
}

engine::Routine DestroyAfterDelay::DestroyDelay() {
    co_await engine::WaitForSeconds{_delay};
    if (_shrinkSeconds > 0.0f) {
        engine::DOScale(transform(), 0.0f, _shrinkSeconds).SetEase(engine::Ease::InQuad);
        co_await engine::WaitForSeconds{_shrinkSeconds};
    }
    // Cleared first, so an OnDisable during Destroy won't stop the running routine.
    _routine = {};
    entity().world().Destroy(entity());
}

} // namespace engine
