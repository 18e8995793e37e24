/*
 * A component tying a fill image to a source of health. SetParts() and Construct() may come in
 * either order, but both belong before Start(), so that the first draw finds image and health.
 */
#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

#include "engine/ui/Image.hpp"
namespace Characters {
class IHealth;
}

namespace UI::Elements {

// The player's health bar in the game window.
class HealthProgressBar : public engine::Component {
    engine::Ref<engine::Image>       _healthIndicator;
    engine::Ref<Characters::IHealth> _health;

protected:
    void Start() override;
    void OnDestroy() override;

public:
    void           SetParts(engine::Image& healthIndicator) { _healthIndicator.Reset(&healthIndicator); }
    engine::Image* healthIndicator() const { return _healthIndicator.Get(); }

    void Construct(Characters::IHealth* health);

private:
    void UpdateProgress();
};

} // namespace UI::Elements
