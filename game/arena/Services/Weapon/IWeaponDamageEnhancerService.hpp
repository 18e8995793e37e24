/*
 * Sells damage upgrades and answers what they cost and what damage results. A caller tests
 * CanUpdate before IncreaseUpgradeLevel, since the purchase itself need not check the money.
 */
#pragma once
#include "engine/core/Event.hpp"
#include "game/arena/Services/IService.hpp"
#include "game/arena/StaticData/Weapon/WeaponTypeId.hpp"

namespace Services::Weapon {

// Damage upgrades bought in the lobby: each raises every weapon's damage by 20 %, compounding.
class IWeaponDamageEnhancerService : public IService {
public:
    virtual engine::Event<>& OnLevelChanged()                                                        = 0;
    virtual void             IncreaseUpgradeLevel()                                                  = 0;
    // The weapon's base damage with the upgrades bought so far applied.
    virtual float            CalculateDamageForWeapon(::StaticData::Weapon::WeaponTypeId weaponTypeId) const = 0;
    virtual bool             CanUpdate() const                                                       = 0;
    // The price of the next upgrade, which changes with each purchase.
    virtual int              GetUpdateCost() const                                                   = 0;
    virtual int              CalculateDamagePercentage() const                                       = 0;
};

} // namespace Services::Weapon
