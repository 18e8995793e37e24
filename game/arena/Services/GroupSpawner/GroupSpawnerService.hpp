#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "game/arena/Services/GroupSpawner/IGroupSpawnerService.hpp"
#include "game/arena/StaticData/Group/GroupStaticData.hpp"

namespace EnemyGroup {
class SpawnArea;
}
namespace engine {
class Entity;
class Transform;
} // namespace engine
namespace Services::BehavioursProvider {
class IBehaviourProvider;
}
namespace Services::StaticData {
class IStaticDataService;
}

namespace Services::GroupSpawner {

// Chains the run: every trigger enemy's death spawns the next group of the list (the last one over
// and over once the list is used up), somewhere in a fan in front of the player.
class GroupSpawnerService final : public IGroupSpawnerService {
    engine::Event<EnemyGroup::Group*>           _onGroupSpawned;
    BehavioursProvider::IBehaviourProvider*     _behaviourProvider;
    ::StaticData::Group::GroupStaticData        _groupStaticData;
    ::StaticData::Group::GroupSpawnerConfig     _spawnerConfig;
    engine::Ref<engine::Entity>                 _playerTransform;
    int                                         _currentGroupId = 0;
    std::vector<engine::Ref<EnemyGroup::Group>> _spawnedGroups;

public:
    GroupSpawnerService(StaticData::IStaticDataService* staticDataService,
                        BehavioursProvider::IBehaviourProvider* behaviourProvider);

    engine::Event<EnemyGroup::Group*>& OnGroupSpawned() override { return _onGroupSpawned; }
    // Throws std::logic_error when the group list is empty or a template has no Group.
    void SpawnNextGroup() override;
    void Clear() override;

    int CurrentGroupId() const { return _currentGroupId; }

    // A point at height 0, between the radii from `playerPosition`, within half of `angleLimit` degrees
    // of `playerForward` on a side picked at random.
    static engine::Vector3 SpawnPoint(engine::Vector3 playerPosition, engine::Vector3 playerForward, float minRadius,
                                      float maxRadius, float angleLimit);
    // A spawn point of the fan that lies inside `area` as well: drawn again a few times, then moved
    // along the fan, and where no point of the fan lies inside, the point of the ring between the radii
    // nearest to the fan. Only when no point of the ring lies inside is the radius given up.
    static engine::Vector3 SpawnPointInside(const EnemyGroup::SpawnArea& area, engine::Vector3 playerPosition,
                                            engine::Vector3 playerForward, float minRadius, float maxRadius,
                                            float angleLimit);

    static constexpr int   Redraws        = 8;
    static constexpr float SearchStepAngle = 0.5f; // degrees between the directions tried along the ring

private:
    void OnPlayerTransformInitialized(engine::Transform* playerTransform);
    void SpawnNextGroupOnTrigger() { SpawnNextGroup(); }
};

} // namespace Services::GroupSpawner
