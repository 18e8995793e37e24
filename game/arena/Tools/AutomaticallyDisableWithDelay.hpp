#pragma once
#include "engine/core/Component.hpp"
#include "engine/routines/Routine.hpp"

namespace Tools {

// Switches its entity off the delay in game time after each activation.
class AutomaticallyDisableWithDelay : public engine::Component {
    float                  _delay = 5.0f;
    engine::RoutineHandle  _routine;
    engine::WaitForSeconds _disableDelay{5.0f};

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

public:
    void  SetDelay(float seconds) { _delay = seconds; }
    float Delay() const { return _delay; }

private:
    engine::Routine DisableDelay();
};

} // namespace Tools
