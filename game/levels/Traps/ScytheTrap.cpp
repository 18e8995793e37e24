/*
 * Keeps the scythe lowered with its blade inactive until it is set off, then raises it and spins
 * the blade. ActivateTrap starts the rise, called directly or through the Activate flag; when the
 * rise completes, _activate lets FixedUpdate turn the blade.
 */
#include "game/levels/Traps/ScytheTrap.hpp"

#include "engine/core/Entity.hpp"
#include "engine/core/Time.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/TransformTweens.hpp"
#include "game/levels/Traps/TrapContacts.hpp"

namespace LevelGame::Traps {

void ScytheTrap::Awake() {
    _tr = &transform();
    engine::Vector3 local = _tr->localPosition();
    // Lowers the trap by the same amount ActivateTrap adds back: placed at height 1 with
    // endPositionY 2, it waits at -1 and rises to 1.
    local.y -= endPositionY;
    _tr->SetLocalPosition(local);
    if (auto* blade = scythe.Get()) blade->entity().SetActive(false);
    _rb = GetComponent<engine::Rigidbody>();
}

void ScytheTrap::Update() {
    if (!Activate) return;
    // Cleared first, so setting the flag once gives one activation.
    Activate = false;
    ActivateTrap();
}

void ScytheTrap::ActivateTrap() {
    if (auto* blade = scythe.Get()) blade->entity().SetActive(true);
    engine::DOLocalMoveY(*_tr, _tr->localPosition().y + endPositionY, duration)
        .SetEase(engine::Ease::InQuad)
        .OnComplete([this] {
            PlayIfSoundOn(sFX.Get());
            _activate = true;
        });
}

// Turned through the physics step, so the blade sweeps what it meets aside.
void ScytheTrap::FixedUpdate() {
    engine::Rigidbody* blade = scythe.Get();
    if (!_activate || !blade) return;
    // Scales the turn to one physics step: an angular velocity of 90 at speed 2 with a 0.02 second
    // step gives 3.6.
    const engine::Quaternion turn = engine::Quaternion::Euler(m_EulerAngleVelocity * speed * engine::Time::fixedDeltaTime());
    blade->MoveRotation(blade->rotation() * turn);
}

} // namespace LevelGame::Traps
