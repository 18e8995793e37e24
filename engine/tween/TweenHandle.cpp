/*
 * Looks tweens up by id through the current world's runner at the time of each call, so a handle
 * stores no pointer. Without a world or a runner the lookup yields null.
 */
#include "engine/tween/TweenHandle.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace engine::tween_detail {

TweenRunner* CurrentRunner() {
    if (!World::HasCurrent()) return nullptr;
    return World::Current().GetSubsystem<TweenRunner>();
}

Tween* Resolve(TweenId id) {
    if (id.Runner == 0) return nullptr;
    TweenRunner* runner = CurrentRunner();
    return runner ? runner->Resolve(id) : nullptr;
}

void WarnNested(const char* operation) {
    Log::Warning(std::string("Tween: ") + operation + " ignored for a tween inside a sequence; control the sequence");
}

} // namespace engine::tween_detail
