/*
 * Points the player towards enemy groups outside the view by placing markers at the screen edge.
 * Start subscribes to group spawns and joins the update loop. A spawn adds a pair of group and
 * marker, the group's own OnDeactivated removes it, and CustomUpdate places the markers in
 * between. Clear undoes Start and drops the pairs that remain. Player and camera come from the
 * behaviour provider, independently of Start, and no marker is placed until both are there.
 */
#include "game/arena/Services/WarningMarkerService/WarningMarkerService.hpp"

#include <limits>

#include "engine/core/Entity.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/math/Ray.hpp"
#include "engine/render/Camera.hpp"
#include "game/arena/EnemyGroup/Group.hpp"
#include "game/arena/Services/BehavioursProvider/IBehaviourProvider.hpp"
#include "game/arena/Services/GroupSpawner/IGroupSpawnerService.hpp"
#include "game/arena/Services/UpdateSystem/IUpdateService.hpp"
#include "game/arena/Services/WarningMarkerFactory/IMarkerFactory.hpp"
#include "game/arena/UI/Elements/WarningMarker.hpp"

namespace Services::WarningMarkerService {

namespace {
// The values double as indices into the array from FrustumPlanes, so their order must match the
// order of its first four planes.
enum Edge { Left = 0, Right = 1, Bottom = 2, Top = 3 };
constexpr int SidePlanes = 4; // the near and far planes are no screen edge
} // namespace

WarningMarkerService::WarningMarkerService(WarningMarkerFactory::IMarkerFactory* markerFactory,
                                           GroupSpawner::IGroupSpawnerService*   groupSpawnerService,
                                           UpdateSystem::IUpdateService*         updateService,
                                           BehavioursProvider::IBehaviourProvider* behaviourProvider)
    : _markerFactory(markerFactory), _groupSpawnerService(groupSpawnerService), _updateService(updateService),
      _behaviourProvider(behaviourProvider) {
    // Subscribing covers a player or camera that comes later or is replaced; the two reads below
    // pick up one that is already there, so the order of creation does not matter.
    _behaviourProvider->OnPlayerTransformInitialized().Subscribe(this, &WarningMarkerService::OnPlayerTransformInitialized);
    _behaviourProvider->OnMainCameraInitialized().Subscribe(this, &WarningMarkerService::OnMainCameraInitialized);
    if (engine::Transform* player = _behaviourProvider->PlayerTransform()) OnPlayerTransformInitialized(player);
    if (engine::Camera* camera = _behaviourProvider->MainCamera()) OnMainCameraInitialized(camera);
}

void WarningMarkerService::OnPlayerTransformInitialized(engine::Transform* playerTransform) {
    _playerTransform.Reset(playerTransform ? &playerTransform->entity() : nullptr);
}

void WarningMarkerService::OnMainCameraInitialized(engine::Camera* camera) { _mainCamera.Reset(camera); }

void WarningMarkerService::Start() {
    _groupSpawnerService->OnGroupSpawned().Subscribe(this, &WarningMarkerService::CreateMarkerGroup);
    _updateService->StartUpdate(*this);
}

void WarningMarkerService::Clear() {
    _groupSpawnerService->OnGroupSpawned().Unsubscribe(this, &WarningMarkerService::CreateMarkerGroup);
    _updateService->StopUpdate(*this);
    for (const MarkerGroup& pair : _markerGroups) {
        // Unsubscribed first, so that no later deactivation calls RemoveMarkerGroup for a pair
        // that is gone. Group and marker are each tested, as either may be null by now.
        if (EnemyGroup::Group* group = pair.Group())
            group->OnDeactivated.Unsubscribe(this, &WarningMarkerService::RemoveMarkerGroup);
        if (UI::Elements::WarningMarker* marker = pair.Marker()) marker->Deactivate();
    }
    _markerGroups.clear();
}

void WarningMarkerService::CreateMarkerGroup(EnemyGroup::Group* group) {
    UI::Elements::WarningMarker& marker = _markerFactory->CreateMarker();
    _markerGroups.emplace_back(group, &marker);
    group->OnDeactivated.Subscribe(this, &WarningMarkerService::RemoveMarkerGroup);
}

void WarningMarkerService::RemoveMarkerGroup(EnemyGroup::Group* group) {
    group->OnDeactivated.Unsubscribe(this, &WarningMarkerService::RemoveMarkerGroup);
    // Goes through the whole list, so a group that was added twice loses both pairs. After an
    // erase the next pair has moved to index i, which is why i only advances on a mismatch.
    for (std::size_t i = 0; i < _markerGroups.size();) {
        if (_markerGroups[i].Group() != group) {
            ++i;
            continue;
        }
        if (UI::Elements::WarningMarker* marker = _markerGroups[i].Marker()) marker->Deactivate();
        _markerGroups.erase(_markerGroups.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void WarningMarkerService::CustomUpdate(float) {
    engine::Camera*       camera = _mainCamera.Get();
    const engine::Entity* player = _playerTransform.Get();
    // Markers keep their last state on such a frame, as nothing here touches them.
    if (!camera || !player || _markerGroups.empty()) return;

    const std::array<engine::Plane, 6> planes = camera->FrustumPlanes();
    const engine::Transform&           body   = player->transform();
    for (const MarkerGroup& pair : _markerGroups) {
        EnemyGroup::Group*           live   = pair.Group();
        UI::Elements::WarningMarker* shown  = pair.Marker();
        if (!live || !shown) continue;
        EnemyGroup::Group&           group  = *live;
        UI::Elements::WarningMarker& marker = *shown;

        // Distances below count from this point, not from the player: a group 10 units straight
        // ahead is 7.5 away.
        const engine::Vector3 origin   = body.position() + body.forward() * OriginAheadDistance;
        const engine::Vector3 toGroup  = group.Position() - origin;
        const float           distance = toGroup.magnitude();
        const engine::Ray     ray(origin, toGroup.normalized());

        // Finds the side plane that the ray meets first. Infinity means none was met, and the
        // clamp below then yields the full distance, which hides the marker.
        float edgeDistance = std::numeric_limits<float>::infinity();
        int   edge         = Left;
        for (int k = 0; k < SidePlanes; ++k) {
            float enter = 0.0f;
            // Only a hit strictly ahead of the origin counts, and on a tie the lower index stays.
            if (planes[static_cast<std::size_t>(k)].Raycast(ray, enter) && enter > 0.0f && enter < edgeDistance) {
                edgeDistance = enter;
                edge         = k;
            }
        }
        const float clamped = engine::Mathf::Clamp(edgeDistance, 0.0f, distance);

        // With the nearest plane at 8, a group at 20 gives clamped 8 and shows its marker 8 units
        // along the ray; a group at 5 gives clamped 5, lies before the edge and needs none.
        if (distance <= clamped || !group.IsActive()) {
            marker.Hide(); // placed again when it shows
            continue;
        }
        marker.Show();

        engine::Vector3 screen = camera->WorldToScreenPoint(ray.GetPoint(clamped));
        // Canvas units become pixels here because WorldToScreenPoint works in pixels: at 0.5
        // pixels per unit the inset is 64.5.
        const float     inset  = EdgeInset * marker.PixelsPerCanvasUnit();
        // Moves the point inwards across the edge it was found on; the coordinate along that edge
        // stays.
        switch (edge) {
            case Left: screen.x += inset; break;
            case Right: screen.x -= inset; break;
            case Bottom: screen.y += inset; break;
            case Top: screen.y -= inset; break;
        }
        marker.SetPosition(screen);
    }
}

} // namespace Services::WarningMarkerService
