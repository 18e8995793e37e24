#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace Characters::Enemy {
class EnemyDeath;
class EnemyHealth;
} // namespace Characters::Enemy

namespace UI::Elements {

class HpBar;

// Shows an enemy's world bar from its first wound until its death. It must sit above the bar, not on
// it, since hiding the bar would silence it.
class HpBarToggle : public engine::Component {
    bool                                        _isActiveByDefault = false;
    engine::Ref<HpBar>                          _hpBar;
    engine::Ref<Characters::Enemy::EnemyHealth> _enemyHealth;
    engine::Ref<Characters::Enemy::EnemyDeath>  _enemyDeath;

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

public:
    void SetParts(bool isActiveByDefault, HpBar& hpBar, Characters::Enemy::EnemyHealth& enemyHealth,
                  Characters::Enemy::EnemyDeath& enemyDeath);

private:
    void OnHealthChanged();
    void OnDeath();
    void Toggle(bool state);
};

} // namespace UI::Elements
