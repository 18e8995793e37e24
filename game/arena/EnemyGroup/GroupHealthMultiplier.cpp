/*
 * Passes one coefficient to the health component of each enemy the linked group still holds,
 * skipping enemies without one; with no group linked nothing happens, so SetGroup has to come
 * before Construct.
 */
#include "game/arena/EnemyGroup/GroupHealthMultiplier.hpp"

#include "game/arena/Characters/Enemy/Enemy.hpp"
#include "game/arena/Characters/Enemy/EnemyHealth.hpp"
#include "game/arena/EnemyGroup/Group.hpp"

namespace EnemyGroup {

void GroupHealthMultiplier::SetGroup(Group& group) { _group.Reset(&group); }

void GroupHealthMultiplier::UpdateEnemyHealth(float healthCoefficient) {
    Group* group = _group.Get();
    if (!group) return;
    for (Characters::Enemy::Enemy* enemy : group->Enemies())
        if (Characters::Enemy::EnemyHealth* health = enemy->Health()) health->CalculateHealth(healthCoefficient);
}

} // namespace EnemyGroup
