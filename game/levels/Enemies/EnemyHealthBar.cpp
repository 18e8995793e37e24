/*
 * Follows the enemy's health each late frame and moves the bar through hidden, shown and hidden
 * for good. The two flags make each change happen once, so a deactivated enemy keeps its bar.
 */
#include "game/levels/Enemies/EnemyHealthBar.hpp"

#include <algorithm>

#include "engine/core/Entity.hpp"
#include "engine/ui/Image.hpp"
#include "game/levels/Enemies/Enemy.hpp"
#include "game/levels/Enemies/HealthBarPosition.hpp"
#include "game/levels/Managers/GameManager.hpp"
#include "game/levels/Player/Player.hpp"

namespace LevelGame::Enemies {

void EnemyHealthBar::Start() {
    // Taken once as the full mark, so the health must have its starting value before Start.
    if (const Enemy* owner = enemy.Get()) _fullHealth = owner->health;
    if (engine::Entity* shown = bar.Get()) shown->SetActive(false);
}

float EnemyHealthBar::Fraction() const {
    const Enemy* owner = enemy.Get();
    if (!owner || _fullHealth <= 0.0f) return 0.0f;
    // Health of 5 out of 10 gives 0.5; a last hit that leaves -3 gives 0.
    return std::clamp(owner->health / _fullHealth, 0.0f, 1.0f);
}

void EnemyHealthBar::LateUpdate() {
    const Enemy* owner = enemy.Get();
    if (!owner || _hidden) return;
    if (engine::Image* image = fill.Get()) image->SetFillAmount(Fraction());
    HealthBarPosition* holder = position.Get();
    if (owner->IsDead()) {
        _hidden = true;
        if (holder && _shown) holder->HideWithAnimation();
        else if (engine::Entity* shown = bar.Get()) shown->SetActive(false);
        return;
    }
    if (_shown || !owner->IsActive()) return;
    _shown = true;
    if (engine::Entity* shown = bar.Get()) shown->SetActive(true);
    if (!holder) return;
    Managers::GameManager* manager = Managers::GameManager::Instance();
    // Must come before Run: SetPlayer also stores the transform without which the holder's Update
    // does nothing.
    holder->SetPlayer(manager && manager->Player ? &manager->Player->entity() : nullptr);
    holder->Run(true);
}

} // namespace LevelGame::Enemies
