#pragma once
#include "engine/core/Component.hpp"
#include "engine/routines/Routine.hpp"

namespace Tools {

// A lifetime timer its owner starts and stops: after the delay in game time it switches its entity off.
// The handle stays set once the timer has fired, so the owner stops it before starting it again.
class DisableWithDelay : public engine::Component {
    float                  _delay = 5.0f;
    engine::RoutineHandle  _routine;
    engine::WaitForSeconds _disableDelay{5.0f};

protected:
    void Awake() override;

public:
    void  SetDelay(float seconds) { _delay = seconds; }
    float Delay() const { return _delay; }

    void StartTimer();
    void StopTimer();
    bool HasTimer() const { return static_cast<bool>(_routine); }

private:
    engine::Routine DisableDelay();
};

} // namespace Tools
