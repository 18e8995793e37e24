/*
 * Moves a component through its life cycle hooks and forwards its routine calls to the world's
 * scheduler. Refresh compares the wanted state with the flags and calls only the hooks that are
 * due, so repeating it is harmless.
 */
#include "engine/core/Component.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/routines/Routine.hpp"

namespace engine {

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    Refresh();
}

void Component::Refresh() {
    World& world = _entity->world();
    if (world.isBuilding() || _destroyQueued) return;
    if (!_awoken && _entity->activeInHierarchy()) {
        _awoken = true;
        Awake();
    }
    // Read again after Awake, since that hook may disable the component, deactivate its entity or
    // queue its destruction.
    const bool shouldLive = _awoken && _enabled && _entity->activeInHierarchy() && !_destroyQueued;
    if (shouldLive && !_live) {
        // Set before OnEnable, so a Refresh triggered inside the hook does not enable it twice.
        _live = true;
        if (_parkedPhases) world.Rejoin(*this);
        OnEnable();
        if (!_started && !_startQueued) world.QueueStart(*this);
        else if (!_started) world.NoteStartable();
    } else if (!shouldLive && _live) {
        _live = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_entity->activeInHierarchy() || _destroyQueued) {
        Log::Warning("Routine not started: the entity \"" + _entity->name() + "\" is inactive");
        return {};
    }
    return _entity->world().Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) { _entity->world().Routines().Stop(handle); }
void Component::StopAllRoutines() { _entity->world().Routines().StopOwnedBy(this); }

} // namespace engine
