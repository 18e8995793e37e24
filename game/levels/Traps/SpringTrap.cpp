/*
 * Throws a plate upward with a physics move while a separate tween stretches its coil over the
 * same duration and curve. Update turns the public flags into calls, and FixedUpdate steps the
 * move and removes the component when it ends. Contacts kill only after activation.
 */
#include "game/levels/Traps/SpringTrap.hpp"

#include "engine/core/Entity.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/tween/TransformTweens.hpp"
#include "game/levels/Traps/TrapContacts.hpp"

namespace LevelGame::Traps {

void SpringTrap::Awake() {
    _rb     = GetComponent<engine::Rigidbody>();
    _startY = transform().localPosition().y;
}

void SpringTrap::Update() {
    if (activate) {
        ActivateTrap();
        activate = false;
    }
    if (reset) {
        reset = false;
        ResetPos();
    }
}

// Stretches progress 0 to 1 over the curve's own time span: with a last key at 2, t = 0.5 reads
// the curve at 1.
float SpringTrap::Shape(float t) const { return curve.Evaluate(t * curve.lastTime()); }

void SpringTrap::ActivateTrap() {
    _activate = true;
    PlayIfSoundOn(sFX.Get());
    if (auto* body = _rb.Get()) {
        // The rise is relative to where the body is now: from y = 3 with endPositionY = 2 it ends
        // at 5.
        engine::Vector3 top = body->position();
        top.y += endPositionY;
        _move.Begin(*body, top, duration, [this](float t) { return Shape(t); });
    }
    if (engine::Entity* coil = spring.Get()) engine::DOScaleY(coil->transform(), endPositionY, duration).SetEase(curve);
}

void SpringTrap::FixedUpdate() {
    if (_move.FixedStep(engine::Time::fixedDeltaTime())) entity().world().Destroy(*this);
}

void SpringTrap::OnCollisionEnter(const engine::Collision& collision) {
    if (_activate) KillEnemyOf(collision);
}

void SpringTrap::ResetPos() {
    engine::Vector3 local = transform().localPosition();
    local.y               = _startY;
    transform().SetLocalPosition(local);
    if (engine::Entity* coil = spring.Get()) coil->transform().SetLocalScale(engine::Vector3(1, _startScale, 1));
}

} // namespace LevelGame::Traps
