/*
 * Loads the requested scene, fills it with the UI container, the pooled objects and the player,
 * and then moves on to the lobby.
 */
#include "game/arena/Infrastructure/States/LoadLevelState.hpp"

#include <stdexcept>

#include "engine/core/World.hpp"
#include "game/arena/Infrastructure/SceneLoader.hpp"
#include "game/arena/Infrastructure/States/IGameStateMachine.hpp"
#include "game/arena/Infrastructure/States/LobbyState.hpp"
#include "game/arena/Services/BulletFactory/IBulletFactory.hpp"
#include "game/arena/Services/GameFactory/IGameFactory.hpp"
#include "game/arena/Services/RequiredService.hpp"
#include "game/arena/Services/UIFactory/IUIFactory.hpp"
#include "game/arena/Services/WarningMarkerFactory/IMarkerFactory.hpp"

namespace Infrastructure::States {

// Returns while the scene is still loading. The callback keeps a bare pointer to this state, so
// the state must outlive the load.
void LoadLevelState::Enter(std::string sceneName) { _sceneLoader->Load(sceneName, [this] { OnLoaded(); }); }

void LoadLevelState::OnLoaded() {
    constexpr std::string_view user = "The level load (LoadLevelState)";
    ::Services::Required(_uiFactory, user).CreateUIContainer();
    ::Services::Required(_bulletFactory, user).WarmUpPool();
    ::Services::Required(_markerFactory, user).WarmUpPool();
    // Looked up after the load, so that the search runs in the new scene, whose tagged entity
    // gives the player's starting transform.
    engine::Entity* initialPoint = engine::World::Current().FindWithTag(PlayerInitialPointTag);
    if (!initialPoint)
        throw std::runtime_error(std::string("The arena scene has no entity tagged \"") + PlayerInitialPointTag + "\"");
    ::Services::Required(_gameFactory, user).CreatePlayer(initialPoint->transform());
    ::Services::Required(_gameStateMachine, user).Enter<LobbyState>();
}

} // namespace Infrastructure::States
