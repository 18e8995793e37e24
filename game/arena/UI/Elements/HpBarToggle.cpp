/*
 * Switches an enemy's bar on and off by listening to its health and its death. OnEnable()
 * subscribes to both and OnDisable() drops them; Start() sets the default state, the first health
 * change may show the bar and the death hides it. SetParts() has to run before OnEnable(), which
 * subscribes only to what is already set.
 */
#include "game/arena/UI/Elements/HpBarToggle.hpp"

#include "engine/core/Entity.hpp"
#include "game/arena/Characters/Enemy/EnemyDeath.hpp"
#include "game/arena/Characters/Enemy/EnemyHealth.hpp"
#include "game/arena/UI/Elements/HpBar.hpp"

namespace UI::Elements {

void HpBarToggle::SetParts(bool isActiveByDefault, HpBar& hpBar, Characters::Enemy::EnemyHealth& enemyHealth,
                           Characters::Enemy::EnemyDeath& enemyDeath) {
    _isActiveByDefault = isActiveByDefault;
    _hpBar.Reset(&hpBar);
    _enemyHealth.Reset(&enemyHealth);
    _enemyDeath.Reset(&enemyDeath);
}

void HpBarToggle::OnEnable() {
    // Each enabling listens for a health change anew, even if an earlier one was already handled.
    if (auto* health = _enemyHealth.Get()) health->OnHealthChanged().Subscribe(this, &HpBarToggle::OnHealthChanged);
    if (auto* death = _enemyDeath.Get()) death->OnHappened.Subscribe(this, &HpBarToggle::OnDeath);
}

void HpBarToggle::Start() { Toggle(_isActiveByDefault); }

void HpBarToggle::OnDisable() {
    if (auto* health = _enemyHealth.Get()) health->OnHealthChanged().Unsubscribe(this, &HpBarToggle::OnHealthChanged);
    if (auto* death = _enemyDeath.Get()) death->OnHappened.Unsubscribe(this, &HpBarToggle::OnDeath);
}

// Only the first wound matters; a first hit that kills leaves the bar hidden.
void HpBarToggle::OnHealthChanged() {
    auto* health = _enemyHealth.Get();
    if (!health) return;
    health->OnHealthChanged().Unsubscribe(this, &HpBarToggle::OnHealthChanged);
    // A drop from 50 to 40 shows the bar; one from 50 to 0 leaves it as it was.
    if (health->Current() > 0.0f) Toggle(true);
}

void HpBarToggle::OnDeath() { Toggle(false); }

void HpBarToggle::Toggle(bool state) {
    HpBar* bar = _hpBar.Get();
    if (bar && bar->entity().activeSelf() != state) bar->entity().SetActive(state);
}

} // namespace UI::Elements
