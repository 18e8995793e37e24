/*
 * Links the code that loads and saves the record with the services that each hold a part of it.
 * Both notices pass the record by mutable reference, so observers can write into it when saving.
 */
#pragma once
#include "game/arena/Data/PlayerProgress.hpp"
#include "game/arena/Services/IService.hpp"
#include "game/arena/Services/PersistentProgress/ISaveLoadProgressObserver.hpp"

namespace Services::SaveLoad {

// The progress observers, notified in the order they attached.
class ISaveLoadSubject : public IService {
public:
    virtual void Attach(PersistentProgress::ISaveLoadProgressObserver& observer)  = 0;
    virtual void Detach(PersistentProgress::ISaveLoadProgressObserver& observer)  = 0;
    virtual void NotifyAboutProgressLoaded(Data::PlayerProgress& progress)        = 0;
    virtual void NotifyAboutSavingProgress(Data::PlayerProgress& progress)        = 0;
};

} // namespace Services::SaveLoad
