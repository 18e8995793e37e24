#pragma once
#include <vector>

#include "game/arena/Services/SaveLoad/ISaveLoadSubject.hpp"

namespace Services::SaveLoad {

// Observers must not attach or detach while a notification runs; one attached twice hears twice.
class SaveLoadSubject final : public ISaveLoadSubject {
    std::vector<PersistentProgress::ISaveLoadProgressObserver*> _observers;

public:
    void Attach(PersistentProgress::ISaveLoadProgressObserver& observer) override { _observers.push_back(&observer); }
    void Detach(PersistentProgress::ISaveLoadProgressObserver& observer) override;
    void NotifyAboutProgressLoaded(Data::PlayerProgress& progress) override;
    void NotifyAboutSavingProgress(Data::PlayerProgress& progress) override;
};

} // namespace Services::SaveLoad
