/*
 * Keeps the amount in memory and routes earning, spending and loading through one setter, while
 * saving only copies the amount into the record.
 */
#include "game/arena/Services/Money/MoneyService.hpp"

#include <algorithm>
#include <limits>

#include "game/arena/Services/SaveLoad/ISaveLoadSubject.hpp"

namespace Services::Money {

MoneyService::MoneyService(SaveLoad::ISaveLoadSubject* saveLoadSubject) : _saveLoadSubject(saveLoadSubject) {
    // Attaching here is what makes the subject's load and save notices reach this service.
    _saveLoadSubject->Attach(*this);
}

void MoneyService::Add(int value) { SetMoney(static_cast<long long>(_money) + value); }

void MoneyService::Remove(int value) { SetMoney(static_cast<long long>(_money) - value); }

void MoneyService::LoadProgress(Data::PlayerProgress& progress) { SetMoney(progress.MoneyCount); }

void MoneyService::SaveProgress(Data::PlayerProgress& progress) { progress.MoneyCount = _money; }

// Computed wide so that no sum wraps around into a wrong amount.
void MoneyService::SetMoney(long long value) {
    // With 30 held, Remove(50) gives -20, which is stored as 0.
    _money = static_cast<int>(std::clamp<long long>(value, 0, std::numeric_limits<int>::max()));
    _onChanged.Raise();
}

} // namespace Services::Money
