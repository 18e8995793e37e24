#pragma once
#include "engine/core/Component.hpp"
#include "engine/routines/Routine.hpp"

namespace Tools {

// The lifetime timer with an opt-in start on enable. Despite its name it switches the entity off
// rather than destroying it, so pooled or reused entities survive it.
class DestroyWithDelay : public engine::Component {
    float                  _delay = 5.0f;
    bool                   _startOnEnable = false;
    engine::RoutineHandle  _routine;
    engine::WaitForSeconds _destroyDelay{5.0f};

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

public:
    void SetDelay(float seconds) { _delay = seconds; }
    void SetStartOnEnable(bool start) { _startOnEnable = start; }

    void StartTimer();
    void StopTimer();

private:
    engine::Routine DestroyDelay();
};

} // namespace Tools
