#pragma once
#include <vector>

#include "engine/core/Ref.hpp"
#include "game/arena/Services/UpdateSystem/IUpdatable.hpp"
#include "game/arena/Services/WarningMarkerService/IWarningMarkerService.hpp"
#include "game/arena/Services/WarningMarkerService/MarkerGroup.hpp"

namespace engine {
class Camera;
class Entity;
class Transform;
} // namespace engine
namespace Services {
namespace BehavioursProvider { class IBehaviourProvider; }
namespace GroupSpawner { class IGroupSpawnerService; }
namespace UpdateSystem { class IUpdateService; }
namespace WarningMarkerFactory { class IMarkerFactory; }
} // namespace Services

namespace Services::WarningMarkerService {

// One marker per live group of the run. While the group is out of view its marker sits on the screen
// edge that the line from just ahead of the player towards the group leaves by, EdgeInset inside;
// while the group is in view the marker is hidden.
class WarningMarkerService final : public IWarningMarkerService, public UpdateSystem::IUpdatable {
public:
    // In the canvas's units: 129 pixels of the 1080-wide reference screen, an eighth of its width in
    // any window, where a fixed 129 pixels would be a quarter of a 540-wide one.
    static constexpr float EdgeInset           = 129.0f;
    static constexpr float OriginAheadDistance = 2.5f;

private:
    WarningMarkerFactory::IMarkerFactory*   _markerFactory;
    GroupSpawner::IGroupSpawnerService*     _groupSpawnerService;
    UpdateSystem::IUpdateService*           _updateService;
    BehavioursProvider::IBehaviourProvider* _behaviourProvider;
    std::vector<MarkerGroup>                _markerGroups;
    engine::Ref<engine::Entity>             _playerTransform;
    engine::Ref<engine::Camera>             _mainCamera;

public:
    WarningMarkerService(WarningMarkerFactory::IMarkerFactory* markerFactory,
                         GroupSpawner::IGroupSpawnerService* groupSpawnerService,
                         UpdateSystem::IUpdateService* updateService,
                         BehavioursProvider::IBehaviourProvider* behaviourProvider);

    void Start() override;
    void Clear() override;
    void CustomUpdate(float deltaTime) override;

    const std::vector<MarkerGroup>& MarkerGroups() const { return _markerGroups; }

private:
    void OnPlayerTransformInitialized(engine::Transform* playerTransform);
    void OnMainCameraInitialized(engine::Camera* camera);
    void CreateMarkerGroup(EnemyGroup::Group* group);
    void RemoveMarkerGroup(EnemyGroup::Group* group);
};

} // namespace Services::WarningMarkerService
