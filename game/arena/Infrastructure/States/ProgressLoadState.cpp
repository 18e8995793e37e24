/*
 * Settles which progress record the game runs on and then moves on to loading the arena. Loading,
 * publishing and notifying all happen inside Enter, before the state switch, so the level is
 * loaded with the record already in place.
 */
#include "game/arena/Infrastructure/States/ProgressLoadState.hpp"

#include <string>
#include <string_view>

#include "game/arena/Infrastructure/States/IGameStateMachine.hpp"
#include "game/arena/Infrastructure/States/LoadLevelState.hpp"
#include "game/arena/Services/PersistentProgress/IPersistentProgressService.hpp"
#include "game/arena/Services/RequiredService.hpp"
#include "game/arena/Services/SaveLoad/ISaveLoadService.hpp"
#include "game/arena/Services/SaveLoad/ISaveLoadSubject.hpp"

namespace Infrastructure::States {

namespace {
constexpr std::string_view User = "The progress load (ProgressLoadState)";
}

void ProgressLoadState::Enter() {
    LoadProgressOrInitNew();
    Services::Required(_gameStateMachine, User).Enter<LoadLevelState, std::string>(LoadLevelState::ArenaSceneName);
}

void ProgressLoadState::LoadProgressOrInitNew() {
    std::shared_ptr<Data::PlayerProgress> progress = Services::Required(_saveLoadService, User).LoadProgress();
    // A null result means there is nothing to continue from, so a default-constructed record takes
    // its place.
    if (!progress) progress = NewProgress();
    // Set before the notification, so an observer that asks the progress service finds this same
    // record.
    Services::Required(_progressService, User).SetProgress(progress);
    Services::Required(_saveLoadSubject, User).NotifyAboutProgressLoaded(*progress);
}

} // namespace Infrastructure::States
