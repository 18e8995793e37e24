/*
 * Takes targets from the finder's event, holds the latest in a Ref, and on each Update eases the
 * entity's rotation towards it. Construct has to run before a target can arrive; OnDestroy gives
 * the subscription back.
 */
#include "game/arena/Characters/Player/PlayerRotationToClosestTarget.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "game/arena/Characters/Enemy/ITarget.hpp"
#include "game/arena/Services/NearestEnemyFinder/INearestTargetFinderService.hpp"

namespace Characters::Player {

void PlayerRotationToClosestTarget::Construct(
    Services::NearestEnemyFinder::INearestTargetFinderService* nearestTargetFinderService) {
    _nearestTargetFinder = nearestTargetFinderService;
    _nearestTargetFinder->OnTargetFound().Subscribe(this, &PlayerRotationToClosestTarget::OnTargetFound);
}

void PlayerRotationToClosestTarget::OnDestroy() {
    // Still null when Construct has not run, and then there is no subscription to undo.
    if (_nearestTargetFinder)
        _nearestTargetFinder->OnTargetFound().Unsubscribe(this, &PlayerRotationToClosestTarget::OnTargetFound);
}

void PlayerRotationToClosestTarget::OnTargetFound(Characters::Enemy::ITarget* target) { _target = target; }

void PlayerRotationToClosestTarget::Update() {
    const Characters::Enemy::ITarget* target = _target.Get();
    if (!target) return;
    engine::Transform&    own  = transform();
    const engine::Vector3 look = target->Position() - own.position();
    // With both positions equal there is no direction for LookRotation to work from, so the
    // rotation stays as it is.
    if (look.sqrMagnitude() == 0.0f) return;
    // The fraction is rate times frame time: at 8 per second and a 0.02 s frame it is 0.16 of the
    // turn still left, so the turning slows as it closes in.
    own.SetRotation(engine::Quaternion::Lerp(own.rotation(), engine::Quaternion::LookRotation(look, engine::Vector3::up),
                                             _rotationSpeed * engine::Time::deltaTime()));
}

} // namespace Characters::Player
