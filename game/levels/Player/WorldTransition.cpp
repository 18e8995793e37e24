/*
 * Puts the character at point and raises the Win event from a routine after WinDelay seconds.
 * Awake has to run before Transition, which moves through the cached _tr.
 */
#include "game/levels/Player/WorldTransition.hpp"

#include "engine/core/Entity.hpp"
#include "game/levels/GameEvents.hpp"

namespace LevelGame::Player {

void WorldTransition::Awake() { _tr = &transform(); }

void WorldTransition::Transition() {
    _tr->SetPosition(point);
    StartRoutine(WaitAndWin());
}

engine::Routine WorldTransition::WaitAndWin() {
    co_await engine::WaitForSeconds{WinDelay};
    GameEvents::Win.Raise();
}

} // namespace LevelGame::Player
