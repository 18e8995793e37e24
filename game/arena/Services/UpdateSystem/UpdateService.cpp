/*
 * Runs a coroutine that ticks the subscribers once per frame. StartUpdate and StopUpdate only
 * queue a request; Tick first applies both queues to the subscriber set and then calls
 * CustomUpdate in order. A throwing subscriber is queued for removal through the same path, and
 * the others still get their tick.
 */
#include "game/arena/Services/UpdateSystem/UpdateService.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "game/arena/Infrastructure/IRoutineRunner.hpp"
#include "game/arena/Tools/StackTrace.hpp"

namespace Services::UpdateSystem {

namespace {

bool Contains(const std::vector<IUpdatable*>& set, IUpdatable* element) {
    return std::find(set.begin(), set.end(), element) != set.end();
}

// Makes repeated requests harmless: a subscriber started twice is still ticked once per frame.
void AddTo(std::vector<IUpdatable*>& set, IUpdatable* element) {
    if (!Contains(set, element)) set.push_back(element);
}

void LogFailure(const std::string& message) {
    engine::Log::Error("[Update] Unhandled ex:: " + message + " Stack: " + Tools::CurrentStackTrace());
}

} // namespace

UpdateService::UpdateService(Infrastructure::IRoutineRunner& routineRunner) : _routineRunner(&routineRunner) {
    _routineRunner->StartRoutine(Loop());
}

void UpdateService::StartUpdate(IUpdatable& updatable) { AddTo(_updateInsertBuffer, &updatable); }

void UpdateService::StopUpdate(IUpdatable& updatable) { AddTo(_updateRemoveBuffer, &updatable); }

void UpdateService::Tick(float deltaTime) {
    // Stopping and restarting between ticks moves a subscriber to the end: [A, B] with A stopped
    // and started becomes [B, A].
    for (IUpdatable* removed : _updateRemoveBuffer) std::erase(_updatables, removed);
    _updateRemoveBuffer.clear();
    for (IUpdatable* inserted : _updateInsertBuffer) AddTo(_updatables, inserted);
    _updateInsertBuffer.clear();

    // Subscribers only touch the buffers, so iterating the set itself is safe.
    for (IUpdatable* updatable : _updatables) {
        try {
            updatable->CustomUpdate(deltaTime);
        } catch (const std::exception& error) {
            LogFailure(error.what());
            // Only queued, because erasing from _updatables here would invalidate the running
            // loop.
            AddTo(_updateRemoveBuffer, updatable);
        } catch (...) {
            LogFailure("unknown exception");
            AddTo(_updateRemoveBuffer, updatable);
        }
    }
}

engine::Routine UpdateService::Loop() {
    for (;;) {
        Tick(engine::Time::deltaTime());
        co_await engine::NextFrame{};
    }
}

} // namespace Services::UpdateSystem
