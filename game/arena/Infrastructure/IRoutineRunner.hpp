#pragma once
#include "engine/routines/Routine.hpp"
#include "engine/routines/RoutineHandle.hpp"

namespace Infrastructure {

// Runs routines that must outlive scene loads (the update loop, scene loading, periodic searches).
class IRoutineRunner {
public:
    virtual ~IRoutineRunner() = default;

    virtual engine::RoutineHandle StartRoutine(engine::Routine routine) = 0;
    virtual void                  StopRoutine(engine::RoutineHandle routine) = 0;
};

} // namespace Infrastructure
