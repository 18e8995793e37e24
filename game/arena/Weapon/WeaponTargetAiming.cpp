/*
 * Turns the weapon a little towards its target each frame. The finder's event stores a target
 * through SetTarget, and Update reads it; SetDefault drops it and puts the weapon back to its
 * unrotated local pose.
 */
#include "game/arena/Weapon/WeaponTargetAiming.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "game/arena/Characters/Enemy/ITarget.hpp"
#include "game/arena/Services/NearestEnemyFinder/INearestTargetFinderService.hpp"

namespace Weapon {

void WeaponTargetAiming::Construct(Services::NearestEnemyFinder::INearestTargetFinderService* nearestTargetFinderService) {
    _nearestTargetFinder = nearestTargetFinderService;
    _nearestTargetFinder->OnTargetFound().Subscribe(this, &WeaponTargetAiming::SetTarget);
}

void WeaponTargetAiming::OnDestroy() {
    if (_nearestTargetFinder) _nearestTargetFinder->OnTargetFound().Unsubscribe(this, &WeaponTargetAiming::SetTarget);
}

void WeaponTargetAiming::SetTarget(Characters::Enemy::ITarget* target) { _target = target; }

void WeaponTargetAiming::Update() {
    Characters::Enemy::ITarget* target = _target.Get();
    if (!target) return;
    const engine::Vector3 look = target->Position() - transform().position();
    // A zero vector has no direction to build a rotation from.
    if (look.sqrMagnitude() == 0.0f) return;
    _rotationTarget = engine::Quaternion::LookRotation(look);
    // The step scales with frame time: 360 degrees per second over a 0.02 second frame turns at
    // most 7.2 degrees.
    transform().SetRotation(
        engine::Quaternion::RotateTowards(transform().rotation(), _rotationTarget, _speed * engine::Time::deltaTime()));
}

void WeaponTargetAiming::SetDefault() {
    // With a target still held, the next Update would turn the weapon out of its default pose.
    _target = nullptr;
    transform().SetLocalRotation(engine::Quaternion::identity);
}

} // namespace Weapon
