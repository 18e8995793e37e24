/*
 * Sets the start colours once, in Awake, with a separate random draw for each particle system, so
 * colours may repeat.
 */
#include "game/levels/Traps/BarrelVFX.hpp"

#include "engine/core/Random.hpp"
#include "engine/render/ParticleSystem.hpp"

namespace LevelGame::Traps {

void BarrelVFX::Awake() {
    // With no colours to draw from, the systems keep their own.
    if (colors.empty()) return;
    for (const auto& system : particleSystems)
        if (auto* particles = system.Get())
            particles->SetStartColor(colors[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(colors.size())))]);
}

} // namespace LevelGame::Traps
