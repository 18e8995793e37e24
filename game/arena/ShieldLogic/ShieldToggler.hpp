#pragma once
#include "engine/core/Component.hpp"
#include "engine/routines/Routine.hpp"
#include "engine/routines/RoutineHandle.hpp"

namespace ShieldLogic {

// The player's shield entity, hidden until a pick-up; each pick-up shows it for the full duration
// from that moment.
class ShieldToggler : public engine::Component {
    float                 _showDuration = 5.0f;
    engine::RoutineHandle _timer;

public:
    void SetParts(float showDuration) { _showDuration = showDuration; }
    float showDuration() const { return _showDuration; }

    void Show();
    void Hide();

private:
    engine::Routine ShieldEnabledDuration();
};

} // namespace ShieldLogic
