#include "game/arena/Services/WeaponUnlocker/WeaponUnlockerService.hpp"

#include <algorithm>
#include <limits>

#include "engine/math/Mathf.hpp"
#include "game/arena/Services/GameFail/IGameFailHandler.hpp"
#include "game/arena/Services/SaveLoad/ISaveLoadSubject.hpp"
#include "game/arena/Services/StaticData/IStaticDataService.hpp"

namespace Services::WeaponUnlocker {

WeaponUnlockerService::WeaponUnlockerService(GameFail::IGameFailHandler* gameFailHandler,
                                             StaticData::IStaticDataService* staticDataService,
                                             SaveLoad::ISaveLoadSubject* saveLoadSubject)
    : _gameFailHandler(gameFailHandler), _staticDataService(staticDataService), _saveLoadSubject(saveLoadSubject) {
    _saveLoadSubject->Attach(*this);
    _gameFailHandler->OnHappened().Subscribe(this, &WeaponUnlockerService::OnFailHappened);
}

const std::vector<WeaponUnlockerService::WeaponTypeId>& WeaponUnlockerService::AlreadyUnlockedWeapons() const {
    return _alreadyUnlockedWeapons ? *_alreadyUnlockedWeapons : _ownList;
}

float WeaponUnlockerService::CurrentUnlockingPercentage() const {
    // A weapon that needs no lost run is as good as unlocked (and 0 / 0 is no percentage).
    if (_targetFailsCount <= 0 || TargetReached()) return 100.0f;
    const float percentage = static_cast<float>(_failsCount) * 100.0f / static_cast<float>(_targetFailsCount);
    return engine::Mathf::Round(percentage, 1, engine::Rounding::HalfToEven);
}

WeaponUnlockerService::WeaponTypeId WeaponUnlockerService::CurrentUnlockingWeaponId() const {
    return _weaponOrderOfOpening[static_cast<std::size_t>(_currentWeaponId)];
}

const ::StaticData::Weapon::WeaponStaticData& WeaponUnlockerService::CurrentWeaponData() const {
    return _staticDataService->ForWeapon(CurrentUnlockingWeaponId());
}

// At or past the target: a content change that lowers a target must not stall the unlocking for ever.
bool WeaponUnlockerService::TargetReached() const { return _failsCount >= _targetFailsCount; }

void WeaponUnlockerService::UpdateValues() {
    if (AllWeaponsUnlocked() || !TargetReached()) return;
    // A count that passed its target before this launch (the target was lowered) has earned the weapon too.
    Unlock(CurrentUnlockingWeaponId());
    if (AllWeaponsUnlocked()) return;
    _failsCount       = 0;
    _currentWeaponId  = std::min(_currentWeaponId + 1, static_cast<int>(_weaponOrderOfOpening.size()) - 1);
    _targetFailsCount = NeededCountOfLoses(_currentWeaponId);
}

void WeaponUnlockerService::UnlockAllWeapons() {
    _currentWeaponId = static_cast<int>(_weaponOrderOfOpening.size()) - 1;
    // A new list: the record gets it at the next save.
    _ownList.assign(_weaponOrderOfOpening.begin(), _weaponOrderOfOpening.end());
    _alreadyUnlockedWeapons = &_ownList;
}

void WeaponUnlockerService::LoadProgress(Data::PlayerProgress& progress) {
    _currentWeaponId        = progress.WeaponId;
    _failsCount             = progress.LosesCount;
    _alreadyUnlockedWeapons = &progress.UnlockedWeapons;
    _targetFailsCount       = NeededCountOfLoses(_currentWeaponId);
}

void WeaponUnlockerService::SaveProgress(Data::PlayerProgress& progress) {
    progress.WeaponId   = _currentWeaponId;
    progress.LosesCount = _failsCount;
    if (_alreadyUnlockedWeapons != &progress.UnlockedWeapons) {
        progress.UnlockedWeapons = AlreadyUnlockedWeapons();
        _alreadyUnlockedWeapons  = &progress.UnlockedWeapons;
    }
}

void WeaponUnlockerService::OnFailHappened() {
    if (AllWeaponsUnlocked()) return;
    if (_failsCount < std::numeric_limits<int>::max()) _failsCount += 1;
    if (TargetReached()) Unlock(CurrentUnlockingWeaponId());
}

// Once only: a repaired record may point at a weapon the list already holds.
void WeaponUnlockerService::Unlock(WeaponTypeId weapon) {
    std::vector<WeaponTypeId>& unlocked = _alreadyUnlockedWeapons ? *_alreadyUnlockedWeapons : _ownList;
    if (std::find(unlocked.begin(), unlocked.end(), weapon) == unlocked.end()) unlocked.push_back(weapon);
}

bool WeaponUnlockerService::AllWeaponsUnlocked() const {
    return AlreadyUnlockedWeapons().size() >= _weaponOrderOfOpening.size();
}

int WeaponUnlockerService::NeededCountOfLoses(int orderIndex) const {
    return _staticDataService->ForWeapon(_weaponOrderOfOpening.at(static_cast<std::size_t>(orderIndex))).NeededCountOfLoses;
}

} // namespace Services::WeaponUnlocker
