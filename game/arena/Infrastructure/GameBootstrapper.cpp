/*
 * Serves the game as both its routine runner and its source of focus and pause events, and starts
 * the flow by entering BootstrapState in Awake.
 */
#include "game/arena/Infrastructure/GameBootstrapper.hpp"

#include "engine/core/World.hpp"
#include "game/arena/Infrastructure/Game.hpp"
#include "game/arena/Infrastructure/States/BootstrapState.hpp"
#include "game/arena/Tools/DebugOptions.hpp"

namespace Infrastructure {

GameBootstrapper::GameBootstrapper()  = default;
// Defined here, where Game is a complete type, because unique_ptr cannot delete one that is only
// forward-declared.
GameBootstrapper::~GameBootstrapper() = default;

void GameBootstrapper::Awake() {
    Tools::DebugOptions::Register();
    _game = std::make_unique<Game>(*this, *this);
    _game->StateMachine().Enter<States::BootstrapState>();
    entity().world().DontDestroyOnLoad(entity());
}

void GameBootstrapper::OnApplicationFocus(bool hasFocus) { _onFocusChanged.Raise(hasFocus); }

void GameBootstrapper::OnApplicationPause(bool pauseStatus) { _onPauseChanged.Raise(pauseStatus); }

engine::RoutineHandle GameBootstrapper::StartRoutine(engine::Routine routine) {
    // The qualified name reaches the base version; without it the call would come back to this
    // override and recurse endlessly.
    return engine::Component::StartRoutine(std::move(routine));
}

void GameBootstrapper::StopRoutine(engine::RoutineHandle routine) { engine::Component::StopRoutine(routine); }

} // namespace Infrastructure
