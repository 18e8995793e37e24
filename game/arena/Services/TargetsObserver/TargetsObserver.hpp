#pragma once
#include "game/arena/Services/TargetsObserver/ITargetsObserver.hpp"

namespace EnemyGroup { class Group; }
namespace Services::GroupSpawner { class IGroupSpawnerService; }

namespace Services::TargetsObserver {

// Keeps the run's living targets. Built before the nearest-target finder, it is the first to hear of a
// new group, so the finder always searches a list that already holds it.
class TargetsObserver final : public ITargetsObserver {
    engine::Event<>                                       _onTargetDisabled;
    GroupSpawner::IGroupSpawnerService*                   _groupSpawnerService;
    std::vector<engine::Ref<Characters::Enemy::ITarget>> _activeTargets;

public:
    explicit TargetsObserver(GroupSpawner::IGroupSpawnerService* groupSpawnerService);

    engine::Event<>&                                             OnTargetDisabled() override { return _onTargetDisabled; }
    const std::vector<engine::Ref<Characters::Enemy::ITarget>>& ActiveTargets() const override { return _activeTargets; }
    void                                                         Clear() override;

    // Lists the group's enemies, then listens for their deaths.
    void OnGroupSpawned(EnemyGroup::Group* group);
    void AddTargets(const std::vector<Characters::Enemy::ITarget*>& targets);

private:
    void OnTargetDisabledHandler(Characters::Enemy::ITarget* target);
};

} // namespace Services::TargetsObserver
