/*
 * Passes one record to the observers in turn, so a later observer sees what earlier ones wrote
 * into it.
 */
#include "game/arena/Services/SaveLoad/SaveLoadSubject.hpp"

#include <algorithm>

namespace Services::SaveLoad {

// Takes out the first matching entry only; an observer that is not attached is ignored.
void SaveLoadSubject::Detach(PersistentProgress::ISaveLoadProgressObserver& observer) {
    auto it = std::find(_observers.begin(), _observers.end(), &observer);
    if (it != _observers.end()) _observers.erase(it);
}

void SaveLoadSubject::NotifyAboutProgressLoaded(Data::PlayerProgress& progress) {
    for (auto* observer : _observers) observer->LoadProgress(progress);
}

void SaveLoadSubject::NotifyAboutSavingProgress(Data::PlayerProgress& progress) {
    for (auto* observer : _observers) observer->SaveProgress(progress);
}

} // namespace Services::SaveLoad
