/*
 * Declares the factory that turns a weapon id into a wired weapon entity. Most of its services are
 * only passed on to the weapon's components; the factory itself reads the static data, asks for
 * the damage and exchanges player and weapon with the behaviour provider.
 */
#pragma once
#include "engine/core/Ref.hpp"
#include "game/arena/Services/Weapon/IWeaponFactory.hpp"

namespace engine { class Transform; }
namespace Services::StaticData { class IStaticDataService; }
namespace Services::NearestEnemyFinder { class INearestTargetFinderService; }
namespace Services::BehavioursProvider { class IBehaviourProvider; }
namespace Services::BulletFactory { class IBulletFactory; }
namespace Services::Abilities::ShootingSpeedAbility { class IShootingSpeedAbilityService; }
namespace Services::Abilities::ShootingRangeAbility { class IShootingRangeAbilityService; }

namespace Services::Weapon {

class IWeaponDamageEnhancerService;

// Puts the chosen weapon in the player's hand at the start of a run and wires it to the services. The
// damage is fixed at creation; fire rate and range follow the run's abilities.
class WeaponFactory final : public IWeaponFactory {
    // This and the pointers below are not owned: the factory never deletes them, and they must
    // stay valid for as long as it creates weapons.
    StaticData::IStaticDataService*                                   _staticDataService;
    // Goes to the detector, and to the aimer where the template has one.
    NearestEnemyFinder::INearestTargetFinderService*                  _nearestTargetFinderService;
    // Used both ways: it supplies the player and receives the created weapon.
    BehavioursProvider::IBehaviourProvider*                           _behaviourProvider;
    BulletFactory::IBulletFactory*                                    _bulletFactory;
    // Asked once in each CreateWeapon, for the damage.
    IWeaponDamageEnhancerService*                                     _weaponDamageEnhancerService;
    Abilities::ShootingSpeedAbility::IShootingSpeedAbilityService*    _shootingSpeedAbilityService;
    // Goes to both the detector and the shooting component.
    Abilities::ShootingRangeAbility::IShootingRangeAbilityService*    _shootingRangeAbilityService;
    engine::Ref<engine::Entity>                                       _playerTransform; // as long as its entity

public:
    // Also subscribes to the provider's player event, so the provider must be valid already at
    // construction.
    WeaponFactory(StaticData::IStaticDataService* staticDataService,
                  NearestEnemyFinder::INearestTargetFinderService* nearestTargetFinderService,
                  BehavioursProvider::IBehaviourProvider* behaviourProvider, BulletFactory::IBulletFactory* bulletFactory,
                  IWeaponDamageEnhancerService* weaponDamageEnhancerService,
                  Abilities::ShootingSpeedAbility::IShootingSpeedAbilityService* shootingSpeedAbilityService,
                  Abilities::ShootingRangeAbility::IShootingRangeAbilityService* shootingRangeAbilityService);

    // Throws std::logic_error if there is no player or the template lacks a required component; it
    // does not return null.
    engine::Entity* CreateWeapon(::StaticData::Weapon::WeaponTypeId weaponId) override;

private:
    void OnPlayerTransformInitialized(engine::Transform* playerTransform);
};

} // namespace Services::Weapon
