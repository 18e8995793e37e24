/*
 * Spawns enemy groups one after another from the static group list, each placed in a fan ahead of
 * the player. SpawnNextGroup picks the place, builds the group, moves the list index on and
 * subscribes itself to the group's trigger deaths, so one call keeps the chain going. Placement
 * first draws random points and searches the ring by angle only if none lies inside the scene's
 * spawn area. Clear cuts the links to the spawned groups and rewinds the list for another run.
 */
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
    // Subscribing and then checking for an existing player covers both orders: a player created
    // later arrives by the event, one already there is taken at once.
    _behaviourProvider->OnPlayerTransformInitialized().Subscribe(this, &GroupSpawnerService::OnPlayerTransformInitialized);
    if (engine::Transform* player = _behaviourProvider->PlayerTransform()) OnPlayerTransformInitialized(player);
}

void GroupSpawnerService::OnPlayerTransformInitialized(engine::Transform* playerTransform) {
    // A null transform empties the reference, and SpawnNextGroup then places groups around the
    // origin.
    _playerTransform.Reset(playerTransform ? &playerTransform->entity() : nullptr);
}

void GroupSpawnerService::SpawnNextGroup() {
    const auto& groups = _groupStaticData.Groups;
    if (groups.empty()) throw std::logic_error("The group list \"StaticData/Groups/Groups_01\" has no group to spawn");

    engine::Entity* player = _playerTransform.Get();
    if (!player) engine::Log::Warning("A group is spawned before the player exists: placed around the origin");
    const Vector3 playerPosition = player ? player->transform().position() : Vector3::zero;
    const Vector3 playerForward  = player ? player->transform().forward() : Vector3::forward;

    const auto&   config = _spawnerConfig;
    // Looked up on every spawn and optional: without an area the first drawn point is used as it
    // is.
    const auto*   area   = engine::World::Current().FindObjectOfType<EnemyGroup::SpawnArea>();
    const Vector3 at     = area ? SpawnPointInside(*area, playerPosition, playerForward, config.MinRadius, config.MaxRadius,
                                                   config.AngleLimit)
                                : SpawnPoint(playerPosition, playerForward, config.MinRadius, config.MaxRadius, config.AngleLimit);
    const Quaternion rotation = Quaternion::LookRotation(playerPosition - at);

    // The index is always valid here: it starts at 0, Clear resets it to 0, and the clamp below
    // keeps it under the size of a list that was just found not empty.
    const GroupConfig& next  = groups[static_cast<std::size_t>(_currentGroupId)];
    engine::Entity&    root  = engine::World::Current().Instantiate(engine::Resources::GetPrefab(next.Template), at, rotation);
    EnemyGroup::Group* group = root.GetComponent<EnemyGroup::Group>();
    if (!group) throw std::logic_error("The group template \"" + next.Template + "\" has no Group on its root");
    // The group gets its player and trigger count before the spawn event, so listeners receive a
    // constructed group.
    group->Construct(player ? &player->transform() : nullptr, next.TriggersCount);
    if (EnemyGroup::GroupHealthMultiplier* multiplier = group->HealthMultiplier()) multiplier->Construct(next.HealthCoefficient);

    // Stops at the last entry, which then repeats: with three groups the indices run 0, 1, 2, 2. A
    // throw above leaves the index where it was.
    _currentGroupId = std::clamp(_currentGroupId + 1, 0, static_cast<int>(groups.size()) - 1);

    // Listeners come after the group's own handlers: a trigger death spawns, then counts, then is observed.
    if (_onGroupSpawned.HasListeners()) _onGroupSpawned.Raise(group);
    group->OnTriggerEnemyDead.Subscribe(this, &GroupSpawnerService::SpawnNextGroupOnTrigger);
    _spawnedGroups.emplace_back(group);
}

void GroupSpawnerService::Clear() {
    // Groups that are gone resolve to null and are skipped. The others stay in the world, but
    // without this unsubscribe their trigger deaths would go on spawning groups after the reset.
    for (const auto& spawned : _spawnedGroups)
        if (EnemyGroup::Group* group = spawned.Get())
            group->OnTriggerEnemyDead.Unsubscribe(this, &GroupSpawnerService::SpawnNextGroupOnTrigger);
    _spawnedGroups.clear();
    _currentGroupId = 0;
}

Vector3 GroupSpawnerService::SpawnPoint(Vector3 playerPosition, Vector3 playerForward, float minRadius, float maxRadius,
                                        float angleLimit) {
    // The two edges of the fan: a limit of 60 degrees puts them 30 degrees to either side of the
    // player's forward.
    const Vector3 left  = Quaternion::AngleAxis(-angleLimit / 2.0f, Vector3::up) * playerForward;
    const Vector3 right = Quaternion::AngleAxis(angleLimit / 2.0f, Vector3::up) * playerForward;
    const int     side  = engine::Random::Range(0, 101);
    const Vector3 edge  = side % 2 == 1 ? left : right;

    // Blends from the chosen edge (0) towards straight ahead (1), so the direction stays in that
    // half of the fan.
    const Vector3 direction = Vector3::Slerp(edge, playerForward, engine::Random::value());
    const float   distance  = engine::Random::Range(minRadius, maxRadius);
    return Vector3(playerPosition.x + direction.x * distance, 0.0f, playerPosition.z + direction.z * distance);
}

namespace {

// The point of the ring between the radii along `degrees` off `facing`, inside the area and as near
// to `distance` as the area lets it be; false when that direction has no such point.
bool RingPointAlong(const EnemyGroup::SpawnArea& area, Vector3 player, Vector3 facing, float degrees, float distance,
                    float minRadius, float maxRadius, Vector3& point) {
    const Vector3 direction = Quaternion::AngleAxis(degrees, Vector3::up) * facing;
    float         enter = 0.0f, exit = 0.0f;
    if (!area.Span(player, direction, enter, exit)) return false;
    // Cuts the stretch of the ray inside the area down to the ring. With radii 10 and 20 and a
    // stretch from 0 to 14, the range is 10 to 14, and a wanted distance of 18 becomes 14. A
    // stretch that ends at 8 leaves 10 to 8, which is empty and fails.
    enter = std::max(enter, minRadius);
    exit  = std::min(exit, maxRadius);
    if (enter > exit) return false;
    const float along = std::clamp(distance, enter, exit);
    point             = area.Keep(Vector3(player.x + direction.x * along, 0.0f, player.z + direction.z * along));
    return true;
}

} // namespace

// Clamping a point beyond the walls into the area would put the group next to the player, or on top
// of it; every group keeps its distance instead.
Vector3 GroupSpawnerService::SpawnPointInside(const EnemyGroup::SpawnArea& area, Vector3 playerPosition,
                                              Vector3 playerForward, float minRadius, float maxRadius, float angleLimit) {
    // This draw counts as the first, so at most Redraws points are drawn in all.
    Vector3 drawn = SpawnPoint(playerPosition, playerForward, minRadius, maxRadius, angleLimit);
    for (int draw = 1; draw < Redraws && !area.Contains(drawn); ++draw)
        drawn = SpawnPoint(playerPosition, playerForward, minRadius, maxRadius, angleLimit);
    if (area.Contains(drawn)) return drawn;

    // Angles below are measured on the ground plane, so height is dropped; a forward pointing
    // straight up or down leaves no direction and falls back to the world's forward.
    Vector3 facing(playerForward.x, 0.0f, playerForward.z);
    facing = facing.sqrMagnitude() > 0.0f ? facing.normalized() : Vector3::forward;
    const Vector3 flat(drawn.x - playerPosition.x, 0.0f, drawn.z - playerPosition.z);
    const float distance  = flat.magnitude();
    // Signed angle of the last draw off the facing direction, where the search starts; a draw on
    // the player's own spot has no angle and counts as straight ahead.
    const float drawnSide = distance > 0.0f ? Vector3::SignedAngle(facing, flat, Vector3::up) : 0.0f;
    const float halfFan   = std::max(angleLimit, 0.0f) / 2.0f;

    // With a limit of 60 and a draw at 20 degrees, the first search tries 20, then 20.5 and 19.5,
    // and skips angles past 30. Offsets run up to the whole limit because a draw at one edge is
    // that far from the other. The second search goes on from 30.5 and -30.5, and its clamp makes
    // the last directions tried exactly 180 and -180.
    Vector3 point;
    // Along the fan, nearest to the drawn direction first.
    for (float offset = 0.0f; offset <= angleLimit + SearchStepAngle; offset += SearchStepAngle)
        for (const float degrees : {drawnSide + offset, drawnSide - offset})
            if (std::abs(degrees) <= halfFan &&
                RingPointAlong(area, playerPosition, facing, degrees, distance, minRadius, maxRadius, point))
                return point;
    // Then around the ring, nearest to either edge of the fan first.
    for (float beyond = SearchStepAngle; halfFan + beyond <= 180.0f + SearchStepAngle; beyond += SearchStepAngle)
        for (const float degrees : {halfFan + beyond, -(halfFan + beyond)})
            if (RingPointAlong(area, playerPosition, facing, std::clamp(degrees, -180.0f, 180.0f), distance, minRadius,
                               maxRadius, point))
                return point;

    engine::Log::Warning("No point of the spawn ring lies inside the spawn area: the group is placed nearer");
    return area.Keep(drawn);
}

} // namespace Services::GroupSpawner
