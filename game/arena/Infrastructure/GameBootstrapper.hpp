#pragma once
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "game/arena/Infrastructure/IApplicationStateHandler.hpp"
#include "game/arena/Infrastructure/IRoutineRunner.hpp"

namespace Infrastructure {

class Game;

// The entry component of the first scene: builds the game, starts its flow and persists across scene
// loads, so that the routines started on it and its focus and pause events outlive every reload.
class GameBootstrapper : public engine::Component, public IRoutineRunner, public IApplicationStateHandler {
    engine::Event<bool>   _onFocusChanged;
    engine::Event<bool>   _onPauseChanged;
    std::unique_ptr<Game> _game;

protected:
    void Awake() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool pauseStatus) override;

public:
    GameBootstrapper();
    ~GameBootstrapper() override;

    engine::Event<bool>& OnFocusChanged() override { return _onFocusChanged; }
    engine::Event<bool>& OnPauseChanged() override { return _onPauseChanged; }

    engine::RoutineHandle StartRoutine(engine::Routine routine) override;
    void                  StopRoutine(engine::RoutineHandle routine) override;

    Game* game() const { return _game.get(); }
};

} // namespace Infrastructure
