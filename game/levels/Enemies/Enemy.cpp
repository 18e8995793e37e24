#include "game/levels/Enemies/Enemy.hpp"

#include "engine/core/Entity.hpp"
#include "game/levels/Managers/GameManager.hpp"
#include "game/levels/Managers/PlatformsManager.hpp"

namespace LevelGame::Enemies {

engine::Vector3 Enemy::AimPoint() const {
    if (engine::Entity* point = TruePosition.Get()) return point->transform().position();
    return transform().position();
}

void Enemy::Kill() {
    if (_isDead) return;
    _isDead = true;
    // The level this enemy belongs to; outside a level, the one the game manager has built.
    Managers::PlatformsManager* platforms = GetComponentInParent<Managers::PlatformsManager>();
    if (!platforms)
        if (Managers::GameManager* manager = Managers::GameManager::Instance()) platforms = manager->PlatformsManager();
    if (platforms) platforms->RemoveEnemyFromList(*this);
}

void Enemy::Activate() { _isActive = true; }

void Enemy::Deactivate() { _isActive = false; }

} // namespace LevelGame::Enemies
