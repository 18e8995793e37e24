/*
 * Keeps the list of living enemies in step with two events. A group spawn appends the group's
 * enemies and subscribes to each one's disabled event; that event removes the enemy, ends the
 * subscription and is then passed on through the observer's own event. Clear drops entries and
 * subscriptions together.
 */
#include "game/arena/Services/TargetsObserver/TargetsObserver.hpp"

#include <algorithm>

#include "game/arena/Characters/Enemy/Enemy.hpp"
#include "game/arena/EnemyGroup/Group.hpp"
#include "game/arena/Services/GroupSpawner/IGroupSpawnerService.hpp"
#include "game/arena/Services/RequiredService.hpp"

namespace Services::TargetsObserver {

using Characters::Enemy::ITarget;

TargetsObserver::TargetsObserver(GroupSpawner::IGroupSpawnerService* groupSpawnerService)
    : _groupSpawnerService(groupSpawnerService) {
    Required(_groupSpawnerService, "The targets observer (TargetsObserver)")
        .OnGroupSpawned()
        .Subscribe(this, &TargetsObserver::OnGroupSpawned);
}

void TargetsObserver::OnGroupSpawned(EnemyGroup::Group* group) {
    if (!group) return;
    std::vector<ITarget*> targets;
    for (Characters::Enemy::Enemy* enemy : group->Enemies()) targets.push_back(enemy);
    AddTargets(targets);
}

void TargetsObserver::AddTargets(const std::vector<ITarget*>& targets) {
    for (ITarget* target : targets) _activeTargets.emplace_back(target);
    // A second pass, so the whole group is listed before the first handler is attached.
    for (ITarget* target : targets) target->OnDisabled().Subscribe(this, &TargetsObserver::OnTargetDisabledHandler);
}

void TargetsObserver::OnTargetDisabledHandler(ITarget* target) {
    auto listed = std::find_if(_activeTargets.begin(), _activeTargets.end(),
                               [target](const engine::Ref<ITarget>& entry) { return entry.Raw() == target; });
    if (listed != _activeTargets.end()) _activeTargets.erase(listed);
    target->OnDisabled().Unsubscribe(this, &TargetsObserver::OnTargetDisabledHandler);
    // Raised last, so listeners that read ActiveTargets() no longer find this target.
    _onTargetDisabled.Raise();
}

void TargetsObserver::Clear() {
    // Entries whose object is already destroyed read null and are skipped; the rest must be
    // unsubscribed before the list forgets them.
    for (const engine::Ref<ITarget>& entry : _activeTargets)
        if (ITarget* target = entry.Get()) target->OnDisabled().Unsubscribe(this, &TargetsObserver::OnTargetDisabledHandler);
    _activeTargets.clear();
}

} // namespace Services::TargetsObserver
