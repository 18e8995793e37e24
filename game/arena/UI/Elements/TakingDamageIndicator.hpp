#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"
#include "engine/tween/Sequence.hpp"

namespace engine {
class Image;
}
namespace Characters {
class IHealth;
}

namespace UI::Elements {

// The red flash over the whole screen on every change of the player's health. It lives on the UI
// root, which outlasts the game windows, so each run moves it to that run's player.
class TakingDamageIndicator : public engine::Component {
public:
    static constexpr float FadeSeconds = 0.25f;

private:
    engine::Ref<engine::Image>       _indicatorImage;
    engine::Color                    _targetColor = engine::Color(1.0f, 0.0f, 0.0f, 0.35f); // only the alpha counts
    engine::Ref<Characters::IHealth> _health;
    engine::Sequence                 _showIndicatorAnimation;

protected:
    void OnDestroy() override;

public:
    void SetParts(engine::Image& indicatorImage, engine::Color targetColor);

    void             Construct(Characters::IHealth* health);
    void             BuildShowIndicatorAnimation();
    engine::Sequence ShowIndicatorAnimation() const { return _showIndicatorAnimation; }

private:
    void ShowIndicator();
};

} // namespace UI::Elements
