/*
 * A component that joins a button to the game's state machine. StartGame() is public, so code can
 * begin a run without a tap, but it needs the machine from Construct() first.
 */
#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Button.hpp"

namespace Infrastructure::States {
class IGameStateMachine;
}

namespace UI::Elements {

// The lobby's start button: a tap begins the run.
class GameStartButton : public engine::Component {
    engine::Ref<engine::Button>                _button;
    Infrastructure::States::IGameStateMachine* _gameStateMachine = nullptr;

public:
    void SetButton(engine::Button& button) { _button.Reset(&button); }
    engine::Button* button() const { return _button.Get(); }

    void Construct(Infrastructure::States::IGameStateMachine* gameStateMachine);
    void StartGame();
};

} // namespace UI::Elements
