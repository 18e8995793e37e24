/*
 * Keeps one current target and replaces it through FindEnemy, which the timed routine, a group's
 * arrival and the current target's death lead to. FindEnemy drops its subscription to the old
 * target, stores the active target nearest to the player, announces it and then listens for its
 * death. The player comes from the behaviour provider, and until it is known a search finds
 * nothing. StartSearch and StopSearch control the routine and the group subscription; Clear also
 * forgets the target.
 */
#include "game/arena/Services/NearestEnemyFinder/NearestTargetFinderService.hpp"

#include "engine/core/Entity.hpp"
#include "game/arena/Characters/Enemy/ITarget.hpp"
#include "game/arena/Infrastructure/IRoutineRunner.hpp"
#include "game/arena/Services/BehavioursProvider/IBehaviourProvider.hpp"
#include "game/arena/Services/GroupSpawner/IGroupSpawnerService.hpp"
#include "game/arena/Services/RequiredService.hpp"
#include "game/arena/Services/TargetsObserver/ITargetsObserver.hpp"

namespace Services::NearestEnemyFinder {

using Characters::Enemy::ITarget;

NearestTargetFinderService::NearestTargetFinderService(Infrastructure::IRoutineRunner* routineRunner,
                                                       GroupSpawner::IGroupSpawnerService* groupSpawnerService,
                                                       BehavioursProvider::IBehaviourProvider* behaviourProvider,
                                                       TargetsObserver::ITargetsObserver* targetsObserver)
    : _routineRunner(routineRunner), _groupSpawnerService(groupSpawnerService), _behaviourProvider(behaviourProvider),
      _targetsObserver(targetsObserver) {
    _behaviourProvider->OnPlayerTransformInitialized().Subscribe(this, &NearestTargetFinderService::OnPlayerTransformInitialized);
    // The player may exist before this service does; its event would then have passed already, so
    // the current value is taken as well.
    if (engine::Transform* player = _behaviourProvider->PlayerTransform()) OnPlayerTransformInitialized(player);
}

void NearestTargetFinderService::OnPlayerTransformInitialized(engine::Transform* playerTransform) {
    _playerTransform = playerTransform ? &playerTransform->entity() : nullptr;
}

void NearestTargetFinderService::StartSearch() {
    // A running routine is kept, so a second call does not start a second cadence.
    if (!_routine) _routine = _routineRunner->StartRoutine(FindDelay());
    Required(_groupSpawnerService, "The target search (NearestTargetFinderService)")
        .OnGroupSpawned()
        .Subscribe(this, &NearestTargetFinderService::OnGroupSpawned);
}

// The current target and the subscription to its death stay; Clear is the call that drops them.
void NearestTargetFinderService::StopSearch() {
    if (_groupSpawnerService) _groupSpawnerService->OnGroupSpawned().Unsubscribe(this, &NearestTargetFinderService::OnGroupSpawned);
    if (!_routine) return;
    _routineRunner->StopRoutine(_routine);
    _routine = {};
}

void NearestTargetFinderService::Clear() {
    StopSearch();
    if (ITarget* current = _nearestTarget.Get())
        current->OnDisabled().Unsubscribe(this, &NearestTargetFinderService::OnNearestTargetDisabled);
    _nearestTarget = nullptr;
}

// A target already announced stays current until the next step of the cadence.
void NearestTargetFinderService::OnGroupSpawned(EnemyGroup::Group*) {
    if (!_nearestTarget) FindEnemy();
}

void NearestTargetFinderService::OnNearestTargetDisabled(ITarget*) { FindEnemy(); }

engine::Routine NearestTargetFinderService::FindDelay() {
    while (true) {
        // With no active targets the step is skipped, which leaves the current target as it is.
        if (!_targetsObserver->ActiveTargets().empty()) FindEnemy();
        co_await engine::WaitForSeconds{FindDelaySeconds};
    }
}

void NearestTargetFinderService::FindEnemy() {
    // The nearest may be the same target again, so the old subscription goes before a new one is
    // made.
    if (ITarget* current = _nearestTarget.Get())
        current->OnDisabled().Unsubscribe(this, &NearestTargetFinderService::OnNearestTargetDisabled);
    ITarget* nearest = GetNearestTarget();
    _nearestTarget   = nearest;
    // Nobody is told when no target is found; the null left here lets the next group's arrival
    // search again.
    if (!nearest) return;
    _onTargetFound.Raise(nearest);
    nearest->OnDisabled().Subscribe(this, &NearestTargetFinderService::OnNearestTargetDisabled);
}

// Ties go to the earlier entry. The list holds living targets only: the observer, subscribed earlier,
// removes each one as it dies before this service hears of the death.
ITarget* NearestTargetFinderService::GetNearestTarget() const {
    const engine::Entity* player = _playerTransform.Get();
    if (!player) return nullptr;
    const engine::Vector3 origin  = player->transform().position();
    ITarget*              nearest = nullptr;
    float                 best    = 0.0f;
    for (const engine::Ref<ITarget>& entry : _targetsObserver->ActiveTargets()) {
        ITarget* target = entry.Get();
        if (!target) continue;
        const float distance = engine::Vector3::Distance(origin, target->Position());
        // The first usable target is taken whatever its distance, since best is still 0. For
        // distances 5, 3 and 3 the second entry wins: 3 replaces 5, and the last 3 is not smaller.
        if (nearest && distance >= best) continue;
        nearest = target;
        best    = distance;
    }
    return nearest;
}

} // namespace Services::NearestEnemyFinder
