/*
 * A shot on the target starts its spiked wall and sinks the target, and the flag makes later shots
 * do nothing.
 */
#include "game/levels/Traps/Target.hpp"

#include "engine/core/Entity.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/TransformTweens.hpp"
#include "game/levels/Traps/SpikedWall.hpp"
#include "game/levels/Traps/TrapContacts.hpp"

namespace LevelGame::Traps {

void Target::OnCollisionEnter(const engine::Collision& collision) {
    if (_activate || !IsShot(collision)) return;
    ActivateTrap();
    _activate = true;
}

void Target::ActivateTrap() {
    if (SpikedWall* wall = _spikedWall.Get()) wall->ActivateTrap();
    // Relative to the current local height: from y = 0.5 it sinks to -1.5 in one second.
    engine::DOLocalMoveY(transform(), transform().localPosition().y - SinkDepth, SinkDuration).SetEase(engine::Ease::Linear);
}

} // namespace LevelGame::Traps
