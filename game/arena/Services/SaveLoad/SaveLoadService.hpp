#pragma once
#include "game/arena/Services/SaveLoad/ISaveLoadService.hpp"

namespace Infrastructure {
class IApplicationStateHandler;
}
namespace Services::PersistentProgress {
class IPersistentProgressService;
}

namespace Services::SaveLoad {

class ISaveLoadSubject;

// Stores the progress record under one key of the engine's key-value store, on every focus and pause
// notice and whenever the game calls SaveProgress (a run's end, a purchase). A stored record with bad
// members is repaired member by member (StoredProgressReader); a text that is no record at all counts as
// nothing stored. Either way the text as it was is first copied aside, under the key below or the first
// free one after it ("Progress.unreadable.2", ...), so a later fix can still recover it.
class SaveLoadService final : public ISaveLoadService {
public:
    static constexpr const char* ProgressKey           = "Progress";
    static constexpr const char* UnreadableProgressKey = "Progress.unreadable";
    static constexpr const char* RepairedProgressKey   = "Progress.before-repair";

private:
    PersistentProgress::IPersistentProgressService* _progressService;
    ISaveLoadSubject*                               _saveLoadSubject;

public:
    SaveLoadService(PersistentProgress::IPersistentProgressService* progressService, ISaveLoadSubject* saveLoadSubject,
                    Infrastructure::IApplicationStateHandler& applicationStateHandler);

    void                                  SaveProgress() override;
    std::shared_ptr<Data::PlayerProgress> LoadProgress() override;

private:
    void ApplicationFocusChanged(bool hasFocus);
    void ApplicationPauseChanged(bool pauseStatus);
};

} // namespace Services::SaveLoad
