#include "game/arena/Infrastructure/States/LoadLevelState.hpp"

#include <stdexcept>

#include "engine/core/World.hpp"
#include "game/arena/Infrastructure/SceneLoader.hpp"
#include "game/arena/Infrastructure/States/IGameStateMachine.hpp"
#include "game/arena/Infrastructure/States/LobbyState.hpp"
#include "game/arena/Services/BulletFactory/IBulletFactory.hpp"
#include "game/arena/Services/GameFactory/IGameFactory.hpp"
#include "game/arena/Services/UIFactory/IUIFactory.hpp"
#include "game/arena/Services/WarningMarkerFactory/IMarkerFactory.hpp"

namespace Infrastructure::States {

void LoadLevelState::Enter(std::string sceneName) { _sceneLoader->Load(sceneName, [this] { OnLoaded(); }); }

// Factories the game does not have yet are skipped.
void LoadLevelState::OnLoaded() {
    _uiFactory->CreateUIContainer();
    if (_bulletFactory) _bulletFactory->WarmUpPool();
    if (_markerFactory) _markerFactory->WarmUpPool();
    engine::Entity* initialPoint = engine::World::Current().FindWithTag(PlayerInitialPointTag);
    if (!initialPoint)
        throw std::runtime_error(std::string("The arena scene has no entity tagged \"") + PlayerInitialPointTag + "\"");
    if (_gameFactory) _gameFactory->CreatePlayer(initialPoint->transform());
    _gameStateMachine->Enter<LobbyState>();
}

} // namespace Infrastructure::States
