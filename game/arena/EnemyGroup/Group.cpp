/*
 * Turns the OnDisabled events of single enemies into two group events: one raised for a trigger
 * enemy, one when the count of disabled enemies reaches the size of the list. SetParts has to come
 * before Construct, which draws the triggers from the enemies held at that moment and subscribes
 * to them. Enemies are held through Refs, so those that no longer resolve are left out of the
 * returned lists but still count towards the list's size.
 */
#include "game/arena/EnemyGroup/Group.hpp"

#include "engine/core/Random.hpp"
#include "game/arena/Characters/Enemy/Enemy.hpp"
#include "game/arena/EnemyGroup/GroupHealthMultiplier.hpp"

namespace EnemyGroup {

using Characters::Enemy::Enemy;
using Characters::Enemy::ITarget;

void Group::SetParts(std::vector<Enemy*> enemies, GroupHealthMultiplier& groupHealthMultiplier) {
    _enemies.clear();
    for (Enemy* enemy : enemies) _enemies.emplace_back(enemy);
    _groupHealthMultiplier.Reset(&groupHealthMultiplier);
}

void Group::Construct(engine::Transform* playerTransform, int triggersCount) {
    _playerTransform.Reset(playerTransform ? &playerTransform->entity() : nullptr);
    _isConstructed = true;

    _triggerEnemies.clear();
    if (triggersCount > 0) {
        if (triggersCount < static_cast<int>(_enemies.size())) {
            // Drawing from a copy and erasing each pick keeps the triggers distinct and leaves
            // _enemies whole. With 5 enemies and 2 triggers, the first draw is bounded by 5 and
            // the second by 4.
            std::vector<engine::Ref<Enemy>> candidates = _enemies;
            for (int i = 0; i < triggersCount; ++i) {
                const int index = engine::Random::Range(0, static_cast<int>(candidates.size()));
                _triggerEnemies.push_back(candidates[static_cast<std::size_t>(index)]);
                candidates.erase(candidates.begin() + index);
            }
        } else {
            _triggerEnemies = _enemies;
        }
        for (const auto& trigger : _triggerEnemies)
            if (Enemy* enemy = trigger.Get()) enemy->OnDisabled().Subscribe(this, &Group::OnTriggerEnemyDisabled);
    }

    for (const auto& each : _enemies)
        if (Enemy* enemy = each.Get()) enemy->OnDisabled().Subscribe(this, &Group::OnEnemyDisabled);
}

void Group::OnDestroy() {
    // Before Construct nothing has been subscribed, so there is nothing to take back.
    if (!_isConstructed) return;
    for (const auto& trigger : _triggerEnemies)
        if (Enemy* enemy = trigger.Get()) enemy->OnDisabled().Unsubscribe(this, &Group::OnTriggerEnemyDisabled);
    for (const auto& each : _enemies)
        if (Enemy* enemy = each.Get()) enemy->OnDisabled().Unsubscribe(this, &Group::OnEnemyDisabled);
}

std::vector<Enemy*> Group::Enemies() const {
    std::vector<Enemy*> enemies;
    for (const auto& each : _enemies)
        if (Enemy* enemy = each.Get()) enemies.push_back(enemy);
    return enemies;
}

std::vector<Enemy*> Group::TriggerEnemies() const {
    std::vector<Enemy*> enemies;
    for (const auto& each : _triggerEnemies)
        if (Enemy* enemy = each.Get()) enemies.push_back(enemy);
    return enemies;
}

// Compares with the full list, including enemies whose Ref has emptied. A group without enemies is
// inactive from the start, as 0 equals 0.
bool Group::IsActive() const { return _deadEnemiesCount != static_cast<int>(_enemies.size()); }

engine::Vector3 Group::Position() const {
    const engine::Entity* player   = _playerTransform.Get();
    // Without a player the distances are measured from the zero point, so a living enemy is still
    // found.
    const engine::Vector3 playerAt = player ? player->transform().position() : engine::Vector3::zero;
    engine::Vector3       nearest  = engine::Vector3::zero;
    float                 best     = 0.0f;
    bool                  found    = false;
    for (const auto& each : _enemies) {
        const Enemy* enemy = each.Get();
        if (!enemy || !enemy->IsActive()) continue;
        const engine::Vector3 position = enemy->Position();
        const float           distance = engine::Vector3::Distance(position, playerAt);
        // best starts at 0, so `found` is what lets the first living enemy in. With distances 7, 4
        // and 4, the second replaces the first and the third replaces the second.
        if (!found || distance <= best) {
            best    = distance;
            nearest = position;
            found   = true;
        }
    }
    return nearest;
}

void Group::OnTriggerEnemyDisabled(ITarget*) {
    if (OnTriggerEnemyDead.HasListeners()) OnTriggerEnemyDead.Raise();
}

// The sender is not looked at, so the count relies on each enemy raising OnDisabled once. With 3
// enemies the third call brings the count to 3 and raises OnDeactivated.
void Group::OnEnemyDisabled(ITarget*) {
    _deadEnemiesCount += 1;
    if (_deadEnemiesCount == static_cast<int>(_enemies.size()) && OnDeactivated.HasListeners()) OnDeactivated.Raise(this);
}

} // namespace EnemyGroup
