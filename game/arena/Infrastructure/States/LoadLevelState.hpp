/*
 * Declares the state that receives a scene name as its payload and prepares that scene once it is
 * loaded. ProgressLoadState enters it with ArenaSceneName as the payload. The state machine, the
 * loader and the four factories are passed in and kept as plain pointers, so they have to outlive
 * the state. Exit is empty: leaving the state undoes nothing that entering it built.
 */
#pragma once
#include <string>

#include "game/arena/Infrastructure/States/IState.hpp"

namespace Services::UIFactory {
class IUIFactory;
}
namespace Services::GameFactory {
class IGameFactory;
}
namespace Services::BulletFactory {
class IBulletFactory;
}
namespace Services::WarningMarkerFactory {
class IMarkerFactory;
}

namespace Infrastructure {
class SceneLoader;
}

namespace Infrastructure::States {

class IGameStateMachine;

// Loads the arena scene from scratch, then builds what each load needs: the UI root, the pools and the
// player at the entity tagged PlayerInitialPointTag; then the lobby.
class LoadLevelState final : public IPayloadedState<std::string> {
public:
    static constexpr const char* ArenaSceneName        = "Level_0";
    static constexpr const char* PlayerInitialPointTag = "PlayerInitialPoint";

private:
    IGameStateMachine*                                  _gameStateMachine;
    SceneLoader*                                        _sceneLoader;
    Services::UIFactory::IUIFactory*                    _uiFactory;
    Services::GameFactory::IGameFactory*                _gameFactory;
    Services::BulletFactory::IBulletFactory*            _bulletFactory;
    Services::WarningMarkerFactory::IMarkerFactory*     _markerFactory;

public:
    // The scene loader comes by reference and so must exist; the others are stored unchecked, so a
    // null passes the constructor unnoticed.
    LoadLevelState(IGameStateMachine* gameStateMachine, SceneLoader& sceneLoader, Services::UIFactory::IUIFactory* uiFactory,
                   Services::GameFactory::IGameFactory* gameFactory, Services::BulletFactory::IBulletFactory* bulletFactory,
                   Services::WarningMarkerFactory::IMarkerFactory* markerFactory)
        : _gameStateMachine(gameStateMachine), _sceneLoader(&sceneLoader), _uiFactory(uiFactory),
          _gameFactory(gameFactory), _bulletFactory(bulletFactory), _markerFactory(markerFactory) {}

    void Enter(std::string sceneName) override;
    void Exit() override {}

private:
    void OnLoaded();
};

} // namespace Infrastructure::States
