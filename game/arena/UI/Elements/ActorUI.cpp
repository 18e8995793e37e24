/*
 * Links a character's health to its bar: Start() looks for health on its own entity and hands it
 * to Construct(), which subscribes; each change then redraws the bar.
 */
#include "game/arena/UI/Elements/ActorUI.hpp"

#include "game/arena/Characters/IHealth.hpp"
#include "game/arena/UI/Elements/HpBar.hpp"

namespace UI::Elements {

void ActorUI::Start() {
    if (auto* health = GetComponent<Characters::IHealth>()) Construct(*health);
}

void ActorUI::OnDestroy() {
    if (Characters::IHealth* health = _health.Get()) health->OnHealthChanged().Unsubscribe(this, &ActorUI::UpdateHpBar);
}

void ActorUI::Construct(Characters::IHealth& health) {
    _health.Reset(&health);
    health.OnHealthChanged().Subscribe(this, &ActorUI::UpdateHpBar);
}

void ActorUI::UpdateHpBar() {
    Characters::IHealth* health = _health.Get();
    HpBar*               bar    = _hpBar.Get();
    // With either one missing the change is simply not drawn.
    if (health && bar) bar->SetValue(health->Current(), health->Max());
}

} // namespace UI::Elements
