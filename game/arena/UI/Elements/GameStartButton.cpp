/*
 * Turns a click on the start button into a switch to GameLoopState.
 */
#include "game/arena/UI/Elements/GameStartButton.hpp"

#include "engine/ui/Button.hpp"
#include "game/arena/Infrastructure/States/GameLoopState.hpp"
#include "game/arena/Infrastructure/States/IGameStateMachine.hpp"

namespace UI::Elements {

void GameStartButton::Construct(Infrastructure::States::IGameStateMachine* gameStateMachine) {
    _gameStateMachine = gameStateMachine;
    // A button given through SetButton() wins; otherwise the one on this entity is taken, and with
    // neither no click is wired.
    if (!_button) _button.Reset(GetComponent<engine::Button>());
    if (engine::Button* button = _button.Get()) button->OnClick.Subscribe(this, &GameStartButton::StartGame);
}

void GameStartButton::StartGame() { _gameStateMachine->Enter<Infrastructure::States::GameLoopState>(); }

} // namespace UI::Elements
