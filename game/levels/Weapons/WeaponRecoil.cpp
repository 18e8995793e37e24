/*
 * Throws the model off its rest pose and tweens it back. Awake stores that pose, so it has to run
 * before the first Kick.
 */
#include "game/levels/Weapons/WeaponRecoil.hpp"

#include "engine/core/Entity.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/TransformTweens.hpp"

namespace LevelGame::Weapons {

void WeaponRecoil::Awake() {
    if (engine::Entity* looks = model.Get()) {
        _restPosition = looks->transform().localPosition();
        _restRotation = looks->transform().localRotation();
    }
}

void WeaponRecoil::Kick() {
    engine::Entity* looks = model.Get();
    if (!looks) return;
    engine::Transform& tr = looks->transform();
    // Stopped first, or the tweens of the previous kick would go on pulling the model.
    _back.Kill();
    _turn.Kill();
    // Each kick starts from rest, so rapid fire shakes rather than drifts.
    tr.SetLocalPosition(_restPosition - engine::Vector3::forward * kickDistance);
    // Negative pitch lifts the muzzle: a kickAngle of 8 turns the model by -8 degrees about X.
    tr.SetLocalRotation(_restRotation * engine::Quaternion::Euler(-kickAngle, 0.0f, 0.0f));
    _back = engine::DOLocalMove(tr, _restPosition, returnTime).SetEase(engine::Ease::OutQuad);
    _turn = engine::DOLocalRotateQuaternion(tr, _restRotation, returnTime).SetEase(engine::Ease::OutQuad);
}

} // namespace LevelGame::Weapons
