#include "game/arena/Services/GroupSpawner/GroupSpawnerService.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "game/arena/EnemyGroup/Group.hpp"
#include "game/arena/EnemyGroup/GroupHealthMultiplier.hpp"
#include "game/arena/EnemyGroup/SpawnArea.hpp"
#include "game/arena/Services/BehavioursProvider/IBehaviourProvider.hpp"
#include "game/arena/Services/StaticData/IStaticDataService.hpp"

namespace Services::GroupSpawner {

using engine::Quaternion;
using engine::Vector3;

GroupSpawnerService::GroupSpawnerService(StaticData::IStaticDataService* staticDataService,
                                         BehavioursProvider::IBehaviourProvider* behaviourProvider)
    : _behaviourProvider(behaviourProvider), _groupStaticData(staticDataService->ForGroup()),
      _spawnerConfig(staticDataService->ForGroupsSpawner().SpawnerConfig) {
    _behaviourProvider->OnPlayerTransformInitialized().Subscribe(this, &GroupSpawnerService::OnPlayerTransformInitialized);
    if (engine::Transform* player = _behaviourProvider->PlayerTransform()) OnPlayerTransformInitialized(player);
}

void GroupSpawnerService::OnPlayerTransformInitialized(engine::Transform* playerTransform) {
    _playerTransform.Reset(playerTransform ? &playerTransform->entity() : nullptr);
}

void GroupSpawnerService::SpawnNextGroup() {
    const auto& groups = _groupStaticData.Groups;
    if (groups.empty()) throw std::logic_error("The group list \"StaticData/Groups/Groups_01\" has no group to spawn");

    engine::Entity* player = _playerTransform.Get();
    if (!player) engine::Log::Warning("A group is spawned before the player exists: placed around the origin");
    const Vector3 playerPosition = player ? player->transform().position() : Vector3::zero;
    const Vector3 playerForward  = player ? player->transform().forward() : Vector3::forward;

    Vector3 at = SpawnPoint(playerPosition, playerForward, _spawnerConfig.MinRadius, _spawnerConfig.MaxRadius,
                            _spawnerConfig.AngleLimit);
    if (const auto* area = engine::World::Current().FindObjectOfType<EnemyGroup::SpawnArea>()) at = area->Keep(at);
    const Quaternion rotation = Quaternion::LookRotation(playerPosition - at);

    const GroupConfig&   config = groups[static_cast<std::size_t>(_currentGroupId)];
    engine::Entity&      root   = engine::World::Current().Instantiate(engine::Resources::GetPrefab(config.Template), at, rotation);
    EnemyGroup::Group*   group  = root.GetComponent<EnemyGroup::Group>();
    if (!group) throw std::logic_error("The group template \"" + config.Template + "\" has no Group on its root");
    group->Construct(player ? &player->transform() : nullptr, config.TriggersCount);
    if (EnemyGroup::GroupHealthMultiplier* multiplier = group->HealthMultiplier()) multiplier->Construct(config.HealthCoefficient);

    _currentGroupId = std::clamp(_currentGroupId + 1, 0, static_cast<int>(groups.size()) - 1);

    // Listeners come after the group's own handlers: a trigger death spawns, then counts, then is observed.
    if (_onGroupSpawned.HasListeners()) _onGroupSpawned.Raise(group);
    group->OnTriggerEnemyDead.Subscribe(this, &GroupSpawnerService::SpawnNextGroupOnTrigger);
    _spawnedGroups.emplace_back(group);
}

void GroupSpawnerService::Clear() {
    for (const auto& spawned : _spawnedGroups)
        if (EnemyGroup::Group* group = spawned.Get())
            group->OnTriggerEnemyDead.Unsubscribe(this, &GroupSpawnerService::SpawnNextGroupOnTrigger);
    _spawnedGroups.clear();
    _currentGroupId = 0;
}

Vector3 GroupSpawnerService::SpawnPoint(Vector3 playerPosition, Vector3 playerForward, float minRadius, float maxRadius,
                                        float angleLimit) {
    const Vector3 left  = Quaternion::AngleAxis(-angleLimit / 2.0f, Vector3::up) * playerForward;
    const Vector3 right = Quaternion::AngleAxis(angleLimit / 2.0f, Vector3::up) * playerForward;
    const int     side  = engine::Random::Range(0, 101);
    const Vector3 edge  = side % 2 == 1 ? left : right;

    const Vector3 direction = Vector3::Slerp(edge, playerForward, engine::Random::value());
    const float   distance  = engine::Random::Range(minRadius, maxRadius);
    return Vector3(playerPosition.x + direction.x * distance, 0.0f, playerPosition.z + direction.z * distance);
}

} // namespace Services::GroupSpawner
