/*
 * Declares the state that stands between start-up and the loading of the level. It works once per
 * entry: Enter gets a record through LoadProgressOrInitNew and then switches to LoadLevelState, so
 * nothing is left for Exit to do. The record is held by shared pointer, and the state keeps no
 * copy of it in a field.
 */
#pragma once
#include <memory>

#include "game/arena/Data/PlayerProgress.hpp"
#include "game/arena/Infrastructure/States/IState.hpp"

namespace Services::SaveLoad {
class ISaveLoadService;
class ISaveLoadSubject;
} // namespace Services::SaveLoad
namespace Services::PersistentProgress {
class IPersistentProgressService;
}

namespace Infrastructure::States {

class IGameStateMachine;

// Loads the stored progress, or makes a new record, and hands it to every progress observer.
class ProgressLoadState final : public IState {
    // The state deletes none of these four, so their owner has to keep them alive as long as the
    // state is used.
    IGameStateMachine*                                        _gameStateMachine;
    Services::SaveLoad::ISaveLoadService*                     _saveLoadService;
    Services::PersistentProgress::IPersistentProgressService* _progressService;
    Services::SaveLoad::ISaveLoadSubject*                     _saveLoadSubject;

public:
    ProgressLoadState(IGameStateMachine* gameStateMachine, Services::SaveLoad::ISaveLoadService* saveLoadService,
                      Services::PersistentProgress::IPersistentProgressService* progressService,
                      Services::SaveLoad::ISaveLoadSubject* saveLoadSubject)
        : _gameStateMachine(gameStateMachine), _saveLoadService(saveLoadService), _progressService(progressService),
          _saveLoadSubject(saveLoadSubject) {}

    void Enter() override;
    void Exit() override {}

private:
    void                                         LoadProgressOrInitNew();
    // The starting values of a new player are the defaults of PlayerProgress itself.
    static std::shared_ptr<Data::PlayerProgress> NewProgress() { return std::make_shared<Data::PlayerProgress>(); }
};

} // namespace Infrastructure::States
