/*
 * Waits for the group's OnDeactivated, then starts a routine that destroys this component's own
 * entity after RemovalSeconds; SetGroup has to come before Start, which subscribes once.
 */
#include "game/arena/EnemyGroup/SpentGroupRemoval.hpp"

#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"
#include "game/arena/EnemyGroup/Group.hpp"

namespace EnemyGroup {

void SpentGroupRemoval::Start() {
    Group* group = _group.Get();
    if (!group) return;
    group->OnDeactivated.Subscribe(this, &SpentGroupRemoval::OnGroupDeactivated);
    // Lets OnDestroy tell a group that was really subscribed to from one that was merely set.
    _isSubscribed = true;
}

void SpentGroupRemoval::OnDestroy() {
    if (Group* group = _group.Get(); group && _isSubscribed) group->OnDeactivated.Unsubscribe(this, &SpentGroupRemoval::OnGroupDeactivated);
}

void SpentGroupRemoval::OnGroupDeactivated(Group*) { StartRoutine(RemoveAfterDelay()); }

engine::Routine SpentGroupRemoval::RemoveAfterDelay() {
    co_await engine::WaitForSeconds{RemovalSeconds};
    entity().world().Destroy(entity());
}

} // namespace EnemyGroup
