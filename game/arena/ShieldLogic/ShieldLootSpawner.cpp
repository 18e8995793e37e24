/*
 * Listens to the enemy's death event while enabled and places the loot prefab when it fires.
 */
#include "game/arena/ShieldLogic/ShieldLootSpawner.hpp"

#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "game/arena/Characters/Enemy/EnemyDeath.hpp"

namespace ShieldLogic {

// Only stores the parts; the subscription is made in OnEnable, so the death component must be set
// before that runs.
void ShieldLootSpawner::SetParts(Characters::Enemy::EnemyDeath& enemyDeath, std::string shieldLootTemplate) {
    _enemyDeath.Reset(&enemyDeath);
    _shieldLootTemplate = std::move(shieldLootTemplate);
}

void ShieldLootSpawner::OnEnable() {
    if (auto* death = _enemyDeath.Get()) death->OnHappened.Subscribe(this, &ShieldLootSpawner::SpawnLoot);
}

void ShieldLootSpawner::OnDisable() {
    if (auto* death = _enemyDeath.Get()) death->OnHappened.Unsubscribe(this, &ShieldLootSpawner::SpawnLoot);
}

void ShieldLootSpawner::SpawnLoot() {
    const engine::Prefab& loot = engine::Resources::GetPrefab(_shieldLootTemplate);
    // The offset is added without turning it: an enemy at (3, 0, 4) and an offset of (0, 1, 0) put
    // the loot at (3, 1, 4), whichever way the enemy faced.
    entity().world().Instantiate(loot, transform().position() + loot.LocalPosition, engine::Quaternion::identity);
}

} // namespace ShieldLogic
