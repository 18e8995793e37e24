#pragma once
#include "engine/core/Component.hpp"
#include "engine/routines/Routine.hpp"

namespace engine {

// Removes its entity from the scene some seconds after it is switched on, shrinking it away over the
// last moment. For debris that nothing reuses (torn-off limbs, fragments): the entity and everything it
// holds are freed, not merely switched off.
class DestroyAfterDelay : public Component {
    float         _delay         = 4.0f;
    float         _shrinkSeconds = 0.4f;
    RoutineHandle _routine;

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    void SetDelay(float seconds, float shrinkSeconds) {
        _delay         = seconds;
        _shrinkSeconds = shrinkSeconds;
    }

private:
    Routine DestroyDelay();
};

} // namespace engine
