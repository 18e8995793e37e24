#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Image;
class ParticleSystem;
} // namespace engine

namespace UI::Elements {

// Shows a particle effect inside a window: the renderer draws particles in the world, under the UI,
// so this mirrors each live particle (its offset from the emitter, seen from the front) onto a small
// image of its own. The images are made up front; a frame allocates nothing.
class ParticleSystemView : public engine::Component {
    engine::Ref<engine::ParticleSystem>     _particleSystem;
    float                                   _unitsPerMetre = 60.0f;
    float                                   _dotSize       = 22.0f;
    std::vector<engine::Ref<engine::Image>> _dots;

protected:
    void Awake() override;
    void LateUpdate() override;

public:
    void SetParts(engine::ParticleSystem& particleSystem, float unitsPerMetre, float dotSize);
};

} // namespace UI::Elements
