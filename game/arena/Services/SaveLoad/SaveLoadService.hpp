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

// Stores the progress record under one key of the engine's key-value store, on every focus and
// pause notice. A stored text that is not a usable record counts as nothing stored; it is first
// copied aside under UnreadableProgressKey so that a later fix can still recover it.
class SaveLoadService final : public ISaveLoadService {
public:
    static constexpr const char* ProgressKey           = "Progress";
    static constexpr const char* UnreadableProgressKey = "Progress.unreadable";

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
