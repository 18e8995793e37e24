/*
 * Caps the live effects of each kind: every VFXType has its own queue, oldest at the front, which
 * AddEffect fills and trims, and the first component to awake becomes the shared Instance.
 */
#include "game/levels/Utility/VFXCounter.hpp"

#include "engine/core/Entity.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace LevelGame {

namespace {
void DestroyIfAlive(const engine::Ref<engine::Entity>& effect) {
    if (engine::Entity* e = effect.Get()) e->world().Destroy(*e);
}
} // namespace

void VFXCounter::Awake() {
    if (Instance) {
        engine::Log::Warning("VFXCounter already Instance");
        entity().world().Destroy(*this);
        return;
    }
    Instance = this;
}

void VFXCounter::AddEffect(VFXType type, engine::Entity& effect) {
    auto& queue = effectsDictionary[type];
    // With a limit of 20, the 21st effect pushes out the first. The empty check keeps front()
    // valid when the limit is zero or negative.
    if (!queue.empty() && static_cast<int>(queue.size()) >= maxEffectsCount) {
        DestroyIfAlive(queue.front());
        queue.pop_front();
    }
    queue.emplace_back(effect);
}

// The entries stay (as destroyed effects); later AddEffect calls evict them first.
void VFXCounter::ClearEffects() {
    for (const auto& [type, queue] : effectsDictionary)
        for (const auto& effect : queue) DestroyIfAlive(effect);
}

} // namespace LevelGame
