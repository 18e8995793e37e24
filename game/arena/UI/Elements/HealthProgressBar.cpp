/*
 * Fills an image by current over maximum health. Construct() subscribes to the health, and Start()
 * draws the first state so the bar need not wait for a change.
 */
#include "game/arena/UI/Elements/HealthProgressBar.hpp"

#include "engine/ui/Image.hpp"
#include "game/arena/Characters/IHealth.hpp"

namespace UI::Elements {

void HealthProgressBar::Construct(Characters::IHealth* health) {
    // Null is accepted: there is then nothing to subscribe to, and updates draw nothing.
    _health.Reset(health);
    if (health) health->OnHealthChanged().Subscribe(this, &HealthProgressBar::UpdateProgress);
}

void HealthProgressBar::Start() { UpdateProgress(); }

void HealthProgressBar::OnDestroy() {
    if (Characters::IHealth* health = _health.Get())
        health->OnHealthChanged().Unsubscribe(this, &HealthProgressBar::UpdateProgress);
}

void HealthProgressBar::UpdateProgress() {
    Characters::IHealth* health = _health.Get();
    engine::Image*       image  = _healthIndicator.Get();
    if (health && image) image->SetFillAmount(health->Current() / health->Max());
}

} // namespace UI::Elements
