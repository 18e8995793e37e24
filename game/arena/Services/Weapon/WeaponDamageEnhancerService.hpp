#pragma once
#include "game/arena/Services/PersistentProgress/ISaveLoadProgressObserver.hpp"
#include "game/arena/Services/Weapon/IWeaponDamageEnhancerService.hpp"

namespace Services::Money {
class IMoneyService;
}
namespace Services::SaveLoad {
class ISaveLoadSubject;
}
namespace Services::StaticData {
class IStaticDataService;
}

namespace Services::Weapon {

// Prices grow by 50 % per upgrade bought; all arithmetic is single precision, step by step, so the
// numbers match the published price table exactly.
class WeaponDamageEnhancerService final : public IWeaponDamageEnhancerService,
                                          public PersistentProgress::ISaveLoadProgressObserver {
public:
    static constexpr int FirstUpgradeCost        = 240;
    static constexpr int CostUpgradePercentage   = 50;
    static constexpr int DamageUpgradePercentage = 20;

private:
    engine::Event<>                 _onLevelChanged;
    StaticData::IStaticDataService* _staticDataService;
    Money::IMoneyService*           _moneyService;
    SaveLoad::ISaveLoadSubject*     _saveLoadSubject;
    int                             _upgradeLevel = 0;

public:
    WeaponDamageEnhancerService(StaticData::IStaticDataService* staticDataService, Money::IMoneyService* moneyService,
                                SaveLoad::ISaveLoadSubject* saveLoadSubject);

    engine::Event<>& OnLevelChanged() override { return _onLevelChanged; }
    // Pays without checking CanUpdate: the lobby's widget checks first.
    void  IncreaseUpgradeLevel() override;
    float CalculateDamageForWeapon(::StaticData::Weapon::WeaponTypeId weaponTypeId) const override;
    bool  CanUpdate() const override;
    int   GetUpdateCost() const override;
    // The total bonus, in whole percent, that the weapons will have after the next upgrade.
    int   CalculateDamagePercentage() const override;

    void LoadProgress(Data::PlayerProgress& progress) override { _upgradeLevel = progress.DamageUpgradeLevel; }
    void SaveProgress(Data::PlayerProgress& progress) override { progress.DamageUpgradeLevel = _upgradeLevel; }

    int UpgradeLevel() const { return _upgradeLevel; }
};

} // namespace Services::Weapon
