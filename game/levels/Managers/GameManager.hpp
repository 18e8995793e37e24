// The level game's one manager: builds the level of the stored counter and world, announces the start of a
// level and of play, turns the last enemy's death into a win or, at a cluster's end, into the portal choice,
// and rebuilds the level on retry or next level. A second one destroys itself.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Ref.hpp"
#include "engine/routines/Routine.hpp"
#include "game/levels/Configs/LevelConfig.hpp"
#include "game/levels/Configs/Weapons/WeaponDataConfigs.hpp"
#include "game/levels/LevelModes.hpp"
#include "game/levels/Plugins/Singletons/Singleton.hpp"

namespace LevelGame {
class LevelSpawner;
}
namespace LevelGame::Player {
class Player;
}
namespace LevelGame::Environment {
class EnvironmentController;
}

namespace LevelGame::Managers {

class PlatformsManager;

class GameManager : public Plugins::Singletons::Singleton<GameManager> {
    Configs::LevelConfig _levelConfig;

public:
    Configs::Weapons::WeaponDataConfigs  WeaponDataConfigs;
    engine::Ref<::LevelGame::Player::Player> Player;  // enemies and traps read its transform
    int                                  CurrentPlatform = 0;
    engine::Ref<LevelGame::LevelSpawner> levelSpawner;
    engine::Ref<Environment::EnvironmentController> environmentController; // may be missing: the sky is then left alone

private:
    engine::Ref<Managers::PlatformsManager> _platformsManager;
    int                                     _currentLevel = -1;
    int                                     _levelCount   = 0;
    engine::Ref<engine::Entity>             _levelObject;

public:
    int   levelLoop = 0;
    float winDelay  = 2.0f; // seconds from the last enemy's death to the win or the portals

private:
    engine::RoutineHandle _waitCor;
    bool                  _levelFailed = false;
    bool                  _winStarted  = false; // this level's win (or portals) is under way
    engine::RoutineHandle _reportCor;           // the wait for the social SDK before the level-start report

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

public:
    const Configs::LevelConfig& LevelConfig() const { return _levelConfig; }
    Managers::PlatformsManager* PlatformsManager() const { return _platformsManager.Get(); }
    bool                        LevelFail() const { return _levelFailed; }
    engine::Entity*             LevelObject() const { return _levelObject.Get(); }

    // The lobby's tap to play.
    void StartGame();
    int  GetClusterCount(LevelModes mode) const;

private:
    bool            IsTheInstance() const { return Instance() == this; }
    void            CreateLevel();
    void            DestroyLevel();
    void            LevelRefresh();
    void            LevelStartAnalitic();
    std::string     DefineWorld() const;
    void            Win();
    void            LevelFailed();
    void            StopWinDelay();
    engine::Routine WaitForSocialSdk();
    engine::Routine WaitAndDoAction(float duration, std::function<void()> onStart, std::function<void()> onComplete);
};

} // namespace LevelGame::Managers
