/*
 * Slides a wall from its place to a fixed end point, killing enemies it touches on the way. Awake
 * works out the end point, ActivateTrap starts the move once, and FixedUpdate steps it.
 */
#include "game/levels/Traps/SpikedWall.hpp"

#include "engine/core/Entity.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/levels/Traps/TrapContacts.hpp"

namespace LevelGame::Traps {

void SpikedWall::Awake() {
    _rb            = GetComponent<engine::Rigidbody>();
    _startPosition = transform().position();
    _endPosition   = _startPosition - transform().forward() * range;
}

void SpikedWall::ActivateTrap() {
    if (_activate) return;
    _activate = true;
    if (auto* body = _rb.Get()) {
        // Copied to a local so the easing lambda doesn't depend on this component.
        const engine::Ease kind = ease;
        _move.Begin(*body, _endPosition, MoveDuration, [kind](float t) { return engine::EaseValue(kind, t); });
    }
    PlayIfSoundOn(sFX.Get());
}

void SpikedWall::FixedUpdate() {
    // Only the component goes, so the wall stays in place but stops killing.
    if (_move.FixedStep(engine::Time::fixedDeltaTime())) entity().world().Destroy(*this);
}

void SpikedWall::OnCollisionEnter(const engine::Collision& collision) {
    if (_activate) KillEnemyOf(collision);
}

} // namespace LevelGame::Traps
