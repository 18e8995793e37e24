/*
 * Derives weapon damage and upgrade price from a single saved number, the upgrade level. Nothing
 * computed is stored, so a loaded level takes effect at the next call, though loading raises no
 * OnLevelChanged.
 */
#include "game/arena/Services/Weapon/WeaponDamageEnhancerService.hpp"

#include <cmath>
#include <limits>

#include "engine/math/Mathf.hpp"
#include "game/arena/Services/Money/IMoneyService.hpp"
#include "game/arena/Services/SaveLoad/ISaveLoadSubject.hpp"
#include "game/arena/Services/StaticData/IStaticDataService.hpp"

namespace Services::Weapon {

using ::StaticData::Weapon::WeaponTypeId;

WeaponDamageEnhancerService::WeaponDamageEnhancerService(StaticData::IStaticDataService* staticDataService,
                                                         Money::IMoneyService* moneyService,
                                                         SaveLoad::ISaveLoadSubject* saveLoadSubject)
    : _staticDataService(staticDataService), _moneyService(moneyService), _saveLoadSubject(saveLoadSubject) {
    _saveLoadSubject->Attach(*this);
}

void WeaponDamageEnhancerService::IncreaseUpgradeLevel() {
    // Paid before the level rises, because the price depends on it: the first upgrade costs 240,
    // but would cost 360 with the two lines swapped.
    _moneyService->Remove(GetUpdateCost());
    _upgradeLevel += 1;
    _onLevelChanged.Raise();
}

float WeaponDamageEnhancerService::CalculateDamageForWeapon(WeaponTypeId weaponTypeId) const {
    // A base of 10 at level 2 goes 10, 12, 14.4.
    float damage = _staticDataService->ForWeapon(weaponTypeId).Stats.Damage;
    // Past a few hundred upgrades the damage is infinite and stays so: no need to count on to the level.
    for (int i = 0; i < _upgradeLevel && std::isfinite(damage); ++i)
        damage = damage + damage / 100.0f * static_cast<float>(DamageUpgradePercentage);
    return damage;
}

bool WeaponDamageEnhancerService::CanUpdate() const { return _moneyService->Money() >= GetUpdateCost(); }

int WeaponDamageEnhancerService::GetUpdateCost() const {
    float cost = static_cast<float>(FirstUpgradeCost);
    // Past the 32-bit range no amount of money could pay it anyway, so counting stops there.
    const float limit = static_cast<float>(std::numeric_limits<int>::max());
    // Fractions are kept between steps and cut only at the end: 240, 360, 540, 810, 1215, then
    // 1822.5, which is returned as 1822.
    for (int i = 0; i < _upgradeLevel && cost < limit; ++i)
        cost = cost + cost / 100.0f * static_cast<float>(CostUpgradePercentage);
    // As a float the limit rounds up to 2147483648, one more than an int holds, so this test must
    // come before the cast.
    if (cost >= limit) return std::numeric_limits<int>::max();
    return static_cast<int>(cost);
}

int WeaponDamageEnhancerService::CalculateDamagePercentage() const {
    // The base cancels out, so the pistol can stand for every weapon: level 0 gives 20, level 1
    // gives 44, level 2 gives 72.8, rounded to 73. The 1.2f is DamageUpgradePercentage as a
    // factor; change both together.
    const float baseDamage = _staticDataService->ForWeapon(WeaponTypeId::Pistol).Stats.Damage;
    const float next       = CalculateDamageForWeapon(WeaponTypeId::Pistol) * 1.2f;
    return engine::Mathf::RoundToInt((next - baseDamage) / baseDamage * 100.0f, engine::Rounding::HalfAwayFromZero);
}

} // namespace Services::Weapon
