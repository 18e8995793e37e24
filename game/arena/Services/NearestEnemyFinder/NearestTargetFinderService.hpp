/*
 * Declares the search state that outlasts single calls: the target last chosen, the player's
 * entity and the handle of the running routine. The constructor keeps raw pointers to four
 * services and listens for the player; StartSearch then sets the cadence going, and listeners
 * receive results through OnTargetFound. Target and player are held as references that can come
 * back null, so they are tested at each use.
 */
#pragma once
#include "engine/core/Ref.hpp"
#include "engine/routines/Routine.hpp"
#include "engine/routines/RoutineHandle.hpp"
#include "game/arena/Services/NearestEnemyFinder/INearestTargetFinderService.hpp"

namespace engine {
class Entity;
class Transform;
} // namespace engine
namespace EnemyGroup { class Group; }
namespace Infrastructure { class IRoutineRunner; }
namespace Services::GroupSpawner { class IGroupSpawnerService; }
namespace Services::BehavioursProvider { class IBehaviourProvider; }
namespace Services::TargetsObserver { class ITargetsObserver; }

namespace Services::NearestEnemyFinder {

// Picks the target nearest to the player from the observer's list and announces it. Its cadence runs
// on the routine runner, which outlives scene loads.
class NearestTargetFinderService final : public INearestTargetFinderService {
public:
    static constexpr float FindDelaySeconds = 2.5f;

private:
    Infrastructure::IRoutineRunner*         _routineRunner;
    // May be null: StopSearch tests it, while StartSearch throws through Required.
    GroupSpawner::IGroupSpawnerService*     _groupSpawnerService;
    BehavioursProvider::IBehaviourProvider* _behaviourProvider;
    TargetsObserver::ITargetsObserver*      _targetsObserver;
    engine::Event<Characters::Enemy::ITarget*> _onTargetFound;
    engine::Ref<Characters::Enemy::ITarget> _nearestTarget;
    engine::Ref<engine::Entity>             _playerTransform; // a transform lives as long as its entity
    // Empty while no search runs; StartSearch and IsSearching test it.
    engine::RoutineHandle                   _routine;

public:
    NearestTargetFinderService(Infrastructure::IRoutineRunner* routineRunner, GroupSpawner::IGroupSpawnerService* groupSpawnerService,
                               BehavioursProvider::IBehaviourProvider* behaviourProvider,
                               TargetsObserver::ITargetsObserver* targetsObserver);

    engine::Event<Characters::Enemy::ITarget*>& OnTargetFound() override { return _onTargetFound; }
    void                                        StartSearch() override;
    void                                        StopSearch() override;
    void                                        Clear() override;

    // Null before the first find, after Clear, or when the last search found nobody.
    Characters::Enemy::ITarget* NearestTarget() const { return _nearestTarget.Get(); }
    bool                        IsSearching() const { return static_cast<bool>(_routine); }

private:
    void                        OnPlayerTransformInitialized(engine::Transform* playerTransform);
    void                        OnGroupSpawned(EnemyGroup::Group* group);
    void                        OnNearestTargetDisabled(Characters::Enemy::ITarget* target);
    // Has no exit of its own; StopSearch ends it through the runner.
    engine::Routine             FindDelay();
    void                        FindEnemy();
    // Changes nothing; FindEnemy does the storing and announcing.
    Characters::Enemy::ITarget* GetNearestTarget() const;
};

} // namespace Services::NearestEnemyFinder
