#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace Characters::Enemy {
class EnemyDeath;
}

namespace ShieldLogic {

// On an enemy that drops a shield: its death leaves a shield pick-up at the body. The template's own
// position is the offset from the enemy.
class ShieldLootSpawner : public engine::Component {
    engine::Ref<Characters::Enemy::EnemyDeath> _enemyDeath;
    std::string                                _shieldLootTemplate; // prefab path

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    void SetParts(Characters::Enemy::EnemyDeath& enemyDeath, std::string shieldLootTemplate);

private:
    void SpawnLoot();
};

} // namespace ShieldLogic
