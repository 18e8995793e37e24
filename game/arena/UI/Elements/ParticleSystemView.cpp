/*
 * Copies a particle effect onto a pool of UI images. Awake() makes one hidden image for each
 * particle the effect may have, and LateUpdate() shows, places and colours as many as are live.
 * SetParts() has to come before Awake(), since the pool's size and the dots' size are fixed there.
 */
#include "game/arena/UI/Elements/ParticleSystemView.hpp"

#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace UI::Elements {

void ParticleSystemView::SetParts(engine::ParticleSystem& particleSystem, float unitsPerMetre, float dotSize) {
    _particleSystem.Reset(&particleSystem);
    _unitsPerMetre = unitsPerMetre;
    _dotSize       = dotSize;
}

void ParticleSystemView::Awake() {
    engine::ParticleSystem* effect = _particleSystem.Get();
    if (!effect) return;
    for (int i = 0; i < effect->maxParticles(); ++i) {
        // Made as a child of this element and centred on it, so an anchored position of (0, 0)
        // stands for the emitter.
        engine::Entity& dot = entity().world().CreateEntity("Particle", &transform());
        dot.AddComponent<engine::RectTransform>().Place(engine::Vector2(0.5f, 0.5f), engine::Vector2(0, 0),
                                                        engine::Vector2(_dotSize, _dotSize));
        auto& image = dot.AddComponent<engine::Image>();
        image.SetSprite(engine::Sprite{"Star", {}, engine::Vector2(_dotSize, _dotSize)});
        // The dots must not catch taps meant for the controls beneath them.
        image.SetRaycastTarget(false);
        image.SetEnabled(false);
        _dots.emplace_back(&image);
    }
}

void ParticleSystemView::LateUpdate() {
    engine::ParticleSystem* effect = _particleSystem.Get();
    if (!effect) return;
    const auto&           particles = effect->particles();
    const engine::Vector3 emitter   = effect->transform().position();
    for (std::size_t i = 0; i < _dots.size(); ++i) {
        engine::Image* dot = _dots[i].Get();
        if (!dot) continue;
        // Dots and particles are paired by index, not for life, so place and colour are written
        // again each frame.
        const bool live = i < particles.size();
        if (dot->enabled() != live) dot->SetEnabled(live);
        if (!live) continue;
        const engine::Particle& particle = particles[i];
        const engine::Vector3   offset   = particle.Position - emitter;
        // Depth is dropped: an offset of (0.5, 0.2, 1) at 60 units per metre lands at (30, 12).
        dot->rectTransform().SetAnchoredPosition(engine::Vector2(offset.x, offset.y) * _unitsPerMetre);
        dot->SetColor(particle.Color); // it fades over its life already
    }
}

} // namespace UI::Elements
