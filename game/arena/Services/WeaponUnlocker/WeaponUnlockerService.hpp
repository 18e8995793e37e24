#pragma once
#include <array>

#include "game/arena/Services/PersistentProgress/ISaveLoadProgressObserver.hpp"
#include "game/arena/Services/WeaponUnlocker/IWeaponUnlockerService.hpp"

namespace Services::GameFail {
class IGameFailHandler;
}
namespace Services::SaveLoad {
class ISaveLoadSubject;
}
namespace Services::StaticData {
class IStaticDataService;
}

namespace Services::WeaponUnlocker {

// The weapon being unlocked is unlocked at the lost run that reaches (or passes) its count (the fail window
// shows 100 %), and the next one becomes current at the next lobby entry. The unlocked list is the progress
// record's own list, so an unlock shows in the record at once.
class WeaponUnlockerService final : public IWeaponUnlockerService, public PersistentProgress::ISaveLoadProgressObserver {
    using WeaponTypeId = ::StaticData::Weapon::WeaponTypeId;

    GameFail::IGameFailHandler*     _gameFailHandler;
    StaticData::IStaticDataService* _staticDataService;
    SaveLoad::ISaveLoadSubject*     _saveLoadSubject;
    std::array<WeaponTypeId, 4>     _weaponOrderOfOpening = {WeaponTypeId::Pistol, WeaponTypeId::FourBarrelShotgun,
                                                             WeaponTypeId::Rifle, WeaponTypeId::SelfLoadingShotgun};
    std::vector<WeaponTypeId>*      _alreadyUnlockedWeapons = nullptr;
    std::vector<WeaponTypeId>       _ownList; // used until the record's list is taken, and after a replacement
    int                             _failsCount       = 0;
    int                             _targetFailsCount = 0;
    int                             _currentWeaponId  = 0;

public:
    WeaponUnlockerService(GameFail::IGameFailHandler* gameFailHandler, StaticData::IStaticDataService* staticDataService,
                          SaveLoad::ISaveLoadSubject* saveLoadSubject);

    const std::vector<WeaponTypeId>&              AlreadyUnlockedWeapons() const override;
    float                                        CurrentUnlockingPercentage() const override;
    WeaponTypeId                                 CurrentUnlockingWeaponId() const override;
    const ::StaticData::Weapon::WeaponStaticData& CurrentWeaponData() const override;
    void                                         UpdateValues() override;
    void                                         UnlockAllWeapons() override;

    void LoadProgress(Data::PlayerProgress& progress) override;
    void SaveProgress(Data::PlayerProgress& progress) override;

    int FailsCount() const { return _failsCount; }
    int TargetFailsCount() const { return _targetFailsCount; }

private:
    void OnFailHappened();
    bool TargetReached() const;
    void Unlock(WeaponTypeId weapon);
    bool AllWeaponsUnlocked() const;
    int  NeededCountOfLoses(int orderIndex) const;
};

} // namespace Services::WeaponUnlocker
