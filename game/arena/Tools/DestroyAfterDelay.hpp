#pragma once
#include "engine/core/Component.hpp"
#include "engine/routines/Routine.hpp"

namespace Tools {

// Removes its entity from the scene some seconds after it is switched on, shrinking it away over the
// last moment. For debris that nothing reuses (torn-off limbs): unlike DestroyWithDelay, which only
// switches the entity off, the entity and everything it holds are freed.
class DestroyAfterDelay : public engine::Component {
    float                 _delay         = 4.0f;
    float                 _shrinkSeconds = 0.4f;
    engine::RoutineHandle _routine;

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    void SetDelay(float seconds, float shrinkSeconds) {
        _delay         = seconds;
        _shrinkSeconds = shrinkSeconds;
    }

private:
    engine::Routine DestroyDelay();
};

} // namespace Tools
