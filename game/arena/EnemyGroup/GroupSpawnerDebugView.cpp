/*
 * Works out the spawn fan afresh on each CurrentFan call, from the player's position and heading
 * at that moment. Awake takes the player's entity straight away if the provider already has it,
 * and otherwise waits for the provider's event. Until a player is known, the fan sits at the zero
 * point and faces Vector3::forward.
 */
#include "game/arena/EnemyGroup/GroupSpawnerDebugView.hpp"

#include "engine/core/Entity.hpp"
#include "game/arena/Services/AllServices.hpp"
#include "game/arena/Services/BehavioursProvider/IBehaviourProvider.hpp"

namespace EnemyGroup {

using engine::Quaternion;
using engine::Vector3;

void GroupSpawnerDebugView::Awake() {
    _behaviourProvider = Services::AllServices::Container().Single<Services::BehavioursProvider::IBehaviourProvider>();
    if (!_behaviourProvider) return;
    if (engine::Transform* player = _behaviourProvider->PlayerTransform()) {
        _playerTransform.Reset(&player->entity());
        // With the player in hand there is no need to listen for the event.
        return;
    }
    _behaviourProvider->OnPlayerTransformInitialized().Subscribe(this, &GroupSpawnerDebugView::OnPlayerTransformInitialized);
}

void GroupSpawnerDebugView::OnDestroy() {
    if (_behaviourProvider)
        _behaviourProvider->OnPlayerTransformInitialized().Unsubscribe(this, &GroupSpawnerDebugView::OnPlayerTransformInitialized);
}

void GroupSpawnerDebugView::OnPlayerTransformInitialized(engine::Transform* playerTransform) {
    // One announcement is enough: the listener leaves here, so a later one does not replace the
    // player.
    _behaviourProvider->OnPlayerTransformInitialized().Unsubscribe(this, &GroupSpawnerDebugView::OnPlayerTransformInitialized);
    _playerTransform.Reset(playerTransform ? &playerTransform->entity() : nullptr);
}

GroupSpawnerDebugView::Fan GroupSpawnerDebugView::CurrentFan() const {
    const auto&           config  = _groupSpawnerStaticData.SpawnerConfig;
    const engine::Entity* player  = _playerTransform.Get();
    const Vector3         center  = player ? player->transform().position() : Vector3::zero;
    const Vector3         forward = player ? player->transform().forward() : Vector3::forward;
    Fan fan{center, config.MinRadius, config.MaxRadius, {}};
    // Half the limit goes to either side of the heading: an AngleLimit of 90 turns the edges by
    // -45 and +45 around the up axis.
    fan.EdgeEnds[0] = center + Quaternion::AngleAxis(-config.AngleLimit / 2.0f, Vector3::up) * forward * config.MaxRadius;
    fan.EdgeEnds[1] = center + Quaternion::AngleAxis(config.AngleLimit / 2.0f, Vector3::up) * forward * config.MaxRadius;
    return fan;
}

} // namespace EnemyGroup
