#include "game/arena/Infrastructure/States/ProgressLoadState.hpp"

#include <string>

#include "game/arena/Infrastructure/States/IGameStateMachine.hpp"
#include "game/arena/Infrastructure/States/LoadLevelState.hpp"
#include "game/arena/Services/PersistentProgress/IPersistentProgressService.hpp"
#include "game/arena/Services/SaveLoad/ISaveLoadService.hpp"
#include "game/arena/Services/SaveLoad/ISaveLoadSubject.hpp"

namespace Infrastructure::States {

void ProgressLoadState::Enter() {
    LoadProgressOrInitNew();
    _gameStateMachine->Enter<LoadLevelState, std::string>(LoadLevelState::ArenaSceneName);
}

void ProgressLoadState::LoadProgressOrInitNew() {
    std::shared_ptr<Data::PlayerProgress> progress = _saveLoadService->LoadProgress();
    if (!progress) progress = NewProgress();
    _progressService->SetProgress(progress);
    _saveLoadSubject->NotifyAboutProgressLoaded(*progress);
}

} // namespace Infrastructure::States
