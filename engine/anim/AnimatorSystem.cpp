/*
 * Keeps the registered animators in order and ticks each with the delta its update mode asks for.
 * Animators may come and go from inside a Tick: while _running is set, leaving only nulls the
 * slot, and the nulls are swept out after the pass.
 */
#include "engine/anim/AnimatorSystem.hpp"

#include <algorithm>

#include "engine/anim/Animator.hpp"
#include "engine/core/World.hpp"

namespace engine {

AnimatorSystem& AnimatorSystem::Current() {
    World& world = World::Current();
    if (AnimatorSystem* system = world.GetSubsystem<AnimatorSystem>()) return *system;
    return world.AddSubsystem<AnimatorSystem>();
}

void AnimatorSystem::Animate(float deltaTime, float unscaledDelta) {
    _running = true;
    const std::size_t n = _animators.size(); // ones enabled during the pass start next frame
    for (std::size_t i = 0; i < n; ++i) {
        // Read by index each time, because a Register during a Tick may reallocate the vector and
        // invalidate iterators.
        Animator* a = _animators[i];
        if (!a) continue;
        a->Tick(a->updateMode() == AnimatorUpdateMode::UnscaledTime ? unscaledDelta : deltaTime);
    }
    _running = false;
    std::erase(_animators, nullptr);
}

void AnimatorSystem::Register(Animator& animator) {
    if (std::find(_animators.begin(), _animators.end(), &animator) == _animators.end()) _animators.push_back(&animator);
}

void AnimatorSystem::Unregister(Animator& animator) {
    auto it = std::find(_animators.begin(), _animators.end(), &animator);
    if (it == _animators.end()) return;
    // Erasing during a pass would shift later animators down a slot, and the next one would miss
    // its tick.
    if (_running) *it = nullptr;
    else _animators.erase(it);
}

std::size_t AnimatorSystem::count() const {
    return static_cast<std::size_t>(std::count_if(_animators.begin(), _animators.end(), [](Animator* a) { return a; }));
}

} // namespace engine
