#pragma once
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/routines/Routine.hpp"

namespace LevelGame {

// A component base with a slow tick: DoCustomUpdate runs every updatePeriod seconds of frame time
// while the entity stays active. The loop starts when the component is created and is not restarted
// after the entity was deactivated.
class CustomTickBehaviour : public engine::Component {
protected:
    float                 updatePeriod = 1.0f;
    engine::RoutineHandle _customUpdateCor;
    engine::Entity*       _go = nullptr;

    void         Awake() override; // subclasses call this first
    virtual void DoCustomUpdate();

public:
    void  SetUpdatePeriod(float period) { updatePeriod = period; }
    float UpdatePeriod() const { return updatePeriod; }

    void            CustomUpdate();
    engine::Routine WaitAndDoAction(float duration, std::function<void()> onComplete);

private:
    engine::Routine TickLoop();
};

} // namespace LevelGame
