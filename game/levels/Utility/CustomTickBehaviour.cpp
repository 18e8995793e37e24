/*
 * Repeats DoCustomUpdate from a routine that Awake starts, waiting updatePeriod before each call,
 * the first included. The period must be above zero, because the loop gives up the frame only
 * inside that wait.
 */
#include "game/levels/Utility/CustomTickBehaviour.hpp"

#include "engine/core/Entity.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

namespace LevelGame {

void CustomTickBehaviour::Awake() {
    _go = &entity();
    CustomUpdate();
}

void CustomTickBehaviour::DoCustomUpdate() { engine::Log::Info("Do Custom Update"); }

void CustomTickBehaviour::CustomUpdate() {
    // Stops the earlier loop first, so calling this again restarts the wait instead of ticking
    // twice.
    if (_customUpdateCor) {
        StopRoutine(_customUpdateCor);
        _customUpdateCor = {};
    }
    _customUpdateCor = StartRoutine(TickLoop());
}

engine::Routine CustomTickBehaviour::TickLoop() {
    while (_go->activeInHierarchy()) co_await WaitAndDoAction(updatePeriod, [this] { DoCustomUpdate(); });
}

engine::Routine CustomTickBehaviour::WaitAndDoAction(float duration, std::function<void()> onComplete) {
    float timer = duration;
    while (timer > 0.0f) {
        timer -= engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    if (onComplete) onComplete();
}

} // namespace LevelGame
