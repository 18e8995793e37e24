/*
 * Runs a level from its creation to its outcome. Awake builds the first level and Start announces
 * it; RefreshLevel later tears it down, builds the next from the stored values and announces that.
 * When the enemies are dead, Win waits winDelay and then raises either ActivatePortals or Win,
 * unless a failure comes first. CreateLevel resets the two outcome flags, and the handles _waitCor
 * and _reportCor let a rebuild drop whatever the old level still had pending.
 */
#include "game/levels/Managers/GameManager.hpp"

#include <stdexcept>

#include "engine/core/Entity.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "game/levels/Data/GameValues.hpp"
#include "game/levels/Environment/EnvironmentController.hpp"
#include "game/levels/GameEvents.hpp"
#include "game/levels/LevelData.hpp"
#include "game/levels/LevelSpawner.hpp"
#include "game/levels/Managers/PlatformsManager.hpp"
#include "game/levels/UI/UiManager.hpp"
#include "game/levels/Utility/SocialSdkInitialize.hpp"
#include "game/levels/Utility/VFXCounter.hpp"

namespace LevelGame::Managers {

using Data::GameValues;

void GameManager::Awake() {
    Singleton::Awake();
    // A second manager must stop here, or it would build another level and raise the stored level
    // count again.
    if (!IsTheInstance()) return;
    engine::Input::SetMultiTouchEnabled(false);
    levelSpawner = GetComponent<LevelSpawner>();
    // Loaded before CreateLevel, which adds one and stores the result.
    _levelCount  = GameValues::GetLevelCount();
    CreateLevel();
}

void GameManager::OnEnable() {
    if (!IsTheInstance()) return;
    GameEvents::RefreshLevel.Subscribe(this, &GameManager::LevelRefresh);
    GameEvents::AllEnemyDead.Subscribe(this, &GameManager::Win);
    GameEvents::Fail.Subscribe(this, &GameManager::LevelFailed);
}

void GameManager::Start() {
    if (!IsTheInstance()) return;
    GameEvents::StartLevel.Raise(_levelConfig);
}

void GameManager::OnDisable() {
    GameEvents::RefreshLevel.Unsubscribe(this, &GameManager::LevelRefresh);
    GameEvents::AllEnemyDead.Unsubscribe(this, &GameManager::Win);
    GameEvents::Fail.Unsubscribe(this, &GameManager::LevelFailed);
}

void GameManager::OnDestroy() { Singleton::OnDestroy(); }

void GameManager::StartGame() {
    GameEvents::StartGame.Raise();
    GameEvents::ActivateLevelPartEnemy.Raise(0);
    engine::Log::Info("Start Game");
    if (UI::UiManager* ui = UI::UiManager::Instance())
        if (UI::Screens::ScreensController* screens = ui->ScreensController())
            screens->ActivateCertainScreen(UI::Screens::ScreenType::Game);
}

int GameManager::GetClusterCount(LevelModes mode) const {
    return levelSpawner ? levelSpawner->GetModeClustersCount(mode) : 0;
}

// Counts every build, rebuilds included, in the stored level count. The stored level counter is
// only read here.
void GameManager::CreateLevel() {
    if (!levelSpawner) throw std::logic_error("GameManager needs a LevelSpawner on its own entity");
    _levelFailed  = false;
    _winStarted   = false;
    _currentLevel = GameValues::GetCurrentLevel();
    ++_levelCount;
    GameValues::SetLevelCount(_levelCount);
    const int index = _currentLevel % Configs::LevelsPerCluster;
    // Comes before the loop counter is read and the level is spawned, because it may raise that
    // counter and reset the cluster progress both depend on.
    _levelConfig    = levelSpawner->GetLevelConfig(GameValues::GetCurrentMode(), index);
    levelLoop       = GameValues::GetModeLoop(GameValues::GetCurrentMode());
    _levelObject    = levelSpawner->Spawn(GameValues::GetCurrentMode(), index);
    CurrentPlatform = 0;
    if (Environment::EnvironmentController* environment = environmentController.Get())
        environment->OnEnvironmentChange(_levelConfig.SkyBox);
    _platformsManager = _levelObject->GetComponent<Managers::PlatformsManager>();
    if (!_platformsManager)
        throw std::runtime_error("The level template \"" + _levelConfig.LevelTemplate + "\" has no PlatformsManager on its root");
    // A rebuild before the SDK was ready reports only the level now built.
    if (_reportCor) StopRoutine(_reportCor);
    _reportCor = StartRoutine(WaitForSocialSdk());
}

void GameManager::DestroyLevel() {
    engine::Entity* level = _levelObject.Get();
    if (!level) return;
    // Out of play at once: the old level must not hear this frame's events while it waits to be removed.
    level->SetActive(false);
    level->world().Destroy(*level);
    // The component goes with the level's entity, so the raw pointer must not outlive it.
    _platformsManager = nullptr;
}

// The old level goes before the new one is built. StartLevel is raised here because Start
// announces only the first level.
void GameManager::LevelRefresh() {
    StopWinDelay(); // a win pending for the old level must not reach the new one
    DestroyLevel();
    if (VFXCounter* effects = VFXCounter::Instance.Get()) effects->ClearEffects();
    CreateLevel();
    GameEvents::StartLevel.Raise(_levelConfig);
}

engine::Routine GameManager::WaitForSocialSdk() {
    co_await engine::WaitUntil{[] { return Utility::SocialSdkInitialize::IsInitialize(); }};
    // Cleared before the report, so that a rebuild started by one of its listeners does not stop
    // the routine it is running in.
    _reportCor = {};
    LevelStartAnalitic();
}

// Level numbers are reported from 1, so a stored counter of 0 becomes 1. GameIsLoaded follows the
// report of each level, not just the first.
void GameManager::LevelStartAnalitic() {
    // A fresh record for each level: its progress starts at 0.
    const LevelData levelData(_currentLevel + 1, _levelCount, levelLoop, DefineWorld(), 0.0f, LevelResult::Undefined);
    GameEvents::LevelStartedAnalytic.Raise(levelData);
    GameEvents::GameIsLoaded.Raise();
}

std::string GameManager::DefineWorld() const {
    switch (GameValues::GetCurrentMode()) {
        case LevelModes::Default: return "N";
        case LevelModes::Future: return "F";
        case LevelModes::Past: return "P";
        case LevelModes::Fantasy: return "C";
    }
    // A stored value outside the four worlds is reported like Default.
    return "N";
}

// Bound to AllEnemyDead. Only the first call for a level counts, and none does once the level has
// failed; both flags hold until the next CreateLevel.
void GameManager::Win() {
    if (_levelFailed) return;
    if (_winStarted) {
        engine::Log::Warning("A second win for the level being played is ignored");
        return;
    }
    _winStarted = true;
    // Decided now, before the delay, from the stored level counter: a cluster's last level leads
    // to the portals in place of the Win event.
    if (levelSpawner->IsLastLevelInCluster()) {
        engine::Log::Info("Show portals");
        _waitCor = StartRoutine(WaitAndDoAction(winDelay, nullptr, [] { GameEvents::ActivatePortals.Raise(); }));
    } else {
        _waitCor = StartRoutine(WaitAndDoAction(winDelay, nullptr, [] { GameEvents::Win.Raise(); }));
    }
}

void GameManager::LevelFailed() {
    _levelFailed = true;
    // A lost level never pays: the win or the portals still pending are dropped.
    StopWinDelay();
}

void GameManager::StopWinDelay() {
    if (_waitCor) StopRoutine(_waitCor);
    _waitCor = {};
}

// Counts down in frame time: 0.5 s at 0.2 s a frame takes three frames. A duration of zero or less
// skips the wait.
engine::Routine GameManager::WaitAndDoAction(float duration, std::function<void()> onStart,
                                             std::function<void()> onComplete) {
    if (onStart) onStart();
    float timer = duration;
    while (timer > 0.0f) {
        timer -= engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    // Cleared before onComplete, whose listeners may refresh the level: StopWinDelay would
    // otherwise stop the routine that is still running.
    _waitCor = {};
    if (_levelFailed) co_return;
    if (onComplete) onComplete();
}

} // namespace LevelGame::Managers
