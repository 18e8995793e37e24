/*
 * Swaps and runs enemy states: the old one is closed, the new one gets its owner before it is
 * prepared, and its number then goes to the enemy.
 */
#include "game/levels/Enemies/States/EnemyStateMachine.hpp"

#include "game/levels/Enemies/Enemy.hpp"

namespace LevelGame::Enemies::States {

void EnemyStateMachine::ChangeState(std::unique_ptr<EnemyBaseState> newState) {
    if (_currentState) _currentState->DestroyState();
    if (_currentState) _leaving.push_back(std::move(_currentState));
    // newState must not be null, as it is used at once.
    _currentState = std::move(newState);
    _currentState->owner = this;
    _currentState->PrepareState();
    if (Enemy* enemy = EnemyScript.Get()) enemy->State = _currentState->state;
    StopAllRoutines();
}

void EnemyStateMachine::Update() {
    // Runs before the current state's update, when the replaced states have returned from theirs.
    _leaving.clear();
    if (_currentState) _currentState->UpdateState();
}

} // namespace LevelGame::Enemies::States
