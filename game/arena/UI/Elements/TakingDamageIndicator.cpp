/*
 * Plays a short fade in and out of an image each time the watched health reports a change.
 * BuildShowIndicatorAnimation prepares one paused sequence and needs the image and colour from
 * SetParts first; Construct chooses the health whose event restarts it. The health can be replaced
 * without rebuilding the sequence.
 */
#include "game/arena/UI/Elements/TakingDamageIndicator.hpp"

#include "engine/tween/GraphicTweens.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "game/arena/Characters/IHealth.hpp"

namespace UI::Elements {

void TakingDamageIndicator::SetParts(engine::Image& indicatorImage, engine::Color targetColor) {
    _indicatorImage.Reset(&indicatorImage);
    _targetColor = targetColor;
}

void TakingDamageIndicator::Construct(Characters::IHealth* health) {
    if (Characters::IHealth* previous = _health.Get())
        previous->OnHealthChanged().Unsubscribe(this, &TakingDamageIndicator::ShowIndicator);
    // The old subscription is dropped before this, so repeating the call with the same health
    // leaves one subscription, and null only ends the watching.
    _health.Reset(health);
    if (health) health->OnHealthChanged().Subscribe(this, &TakingDamageIndicator::ShowIndicator);
}

// Kept after it ends, so that every change can play it again from the start.
void TakingDamageIndicator::BuildShowIndicatorAnimation() {
    engine::Image* image = _indicatorImage.Get();
    if (!image) return;
    _showIndicatorAnimation.Kill();
    // With the default colour the alpha goes to 0.35 in 0.25 s and back to 0 in another 0.25 s.
    _showIndicatorAnimation = engine::Tweens::Sequence()
                                  .Append(engine::DOFade(*image, _targetColor.a, FadeSeconds))
                                  .Append(engine::DOFade(*image, 0.0f, FadeSeconds))
                                  .SetAutoKill(false)
                                  .Pause();
}

void TakingDamageIndicator::ShowIndicator() { _showIndicatorAnimation.Restart(); }

void TakingDamageIndicator::OnDestroy() {
    if (Characters::IHealth* health = _health.Get())
        health->OnHealthChanged().Unsubscribe(this, &TakingDamageIndicator::ShowIndicator);
    _showIndicatorAnimation.Kill();
}

} // namespace UI::Elements
