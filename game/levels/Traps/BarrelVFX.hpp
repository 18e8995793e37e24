// On the barrel's explosion effect: every particle system takes one colour drawn from the list.
#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"

namespace engine {
class ParticleSystem;
}

namespace LevelGame::Traps {

class BarrelVFX : public engine::Component {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
    std::vector<engine::Color>                       colors;

protected:
    void Awake() override;
};

} // namespace LevelGame::Traps
