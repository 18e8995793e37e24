/*
 * Builds a weapon from its template and hands its components the stats and services they work
 * with. The player must be known first: its entity arrives through the behaviour provider, by
 * event or by the read in the constructor. CreateWeapon then instantiates the template, constructs
 * detector, optional aimer and shooting, and gives the finished weapon back to the provider.
 */
#include "game/arena/Services/Weapon/WeaponFactory.hpp"

#include <stdexcept>

#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "game/arena/Services/BehavioursProvider/IBehaviourProvider.hpp"
#include "game/arena/Services/StaticData/IStaticDataService.hpp"
#include "game/arena/Services/Weapon/IWeaponDamageEnhancerService.hpp"
#include "game/arena/Weapon/Shooting/WeaponShooting.hpp"
#include "game/arena/Weapon/WeaponBase.hpp"
#include "game/arena/Weapon/WeaponTargetAiming.hpp"
#include "game/arena/Weapon/WeaponTargetDetector.hpp"

namespace Services::Weapon {

WeaponFactory::WeaponFactory(StaticData::IStaticDataService* staticDataService,
                             NearestEnemyFinder::INearestTargetFinderService* nearestTargetFinderService,
                             BehavioursProvider::IBehaviourProvider* behaviourProvider,
                             BulletFactory::IBulletFactory* bulletFactory,
                             IWeaponDamageEnhancerService* weaponDamageEnhancerService,
                             Abilities::ShootingSpeedAbility::IShootingSpeedAbilityService* shootingSpeedAbilityService,
                             Abilities::ShootingRangeAbility::IShootingRangeAbilityService* shootingRangeAbilityService)
    : _staticDataService(staticDataService), _nearestTargetFinderService(nearestTargetFinderService),
      _behaviourProvider(behaviourProvider), _bulletFactory(bulletFactory),
      _weaponDamageEnhancerService(weaponDamageEnhancerService), _shootingSpeedAbilityService(shootingSpeedAbilityService),
      _shootingRangeAbilityService(shootingRangeAbilityService) {
    _behaviourProvider->OnPlayerTransformInitialized().Subscribe(this, &WeaponFactory::OnPlayerTransformInitialized);
    // The event may have been raised before this factory existed, so a player already present is
    // taken over here.
    if (engine::Transform* player = _behaviourProvider->PlayerTransform()) OnPlayerTransformInitialized(player);
}

void WeaponFactory::OnPlayerTransformInitialized(engine::Transform* playerTransform) {
    // Keeps the entity rather than the transform; a null transform clears the reference, and
    // CreateWeapon then throws.
    _playerTransform = playerTransform ? &playerTransform->entity() : nullptr;
}

namespace {
// For components a weapon cannot do without: a template that lacks one fails here with its path in
// the message, instead of through a null pointer later on.
template <class T>
T& Require(engine::Entity& weapon, const std::string& templatePath) {
    T* component = weapon.GetComponentInChildren<T>(true);
    if (!component) throw std::logic_error("The weapon template \"" + templatePath + "\" lacks a component it needs");
    return *component;
}
} // namespace

engine::Entity* WeaponFactory::CreateWeapon(::StaticData::Weapon::WeaponTypeId weaponId) {
    const ::StaticData::Weapon::WeaponStaticData& data = _staticDataService->ForWeapon(weaponId);
    engine::Entity* player = _playerTransform.Get();
    // Checked before Instantiate, so that no weapon is created without a player to hold it.
    if (!player) throw std::logic_error("A weapon was asked for before the player exists");
    engine::Entity& weapon = engine::World::Current().Instantiate(data.Template, &player->transform());
    // Read once per weapon and passed on as a plain number, so an upgrade bought later only
    // reaches the next weapon created.
    const float     damage = _weaponDamageEnhancerService->CalculateDamageForWeapon(weaponId);
    // The leading :: is needed, as a plain Weapon would name the enclosing Services::Weapon here.
    // Detector and shooting get the same base range and the same range service, so both work from
    // the same input.
    Require<::Weapon::WeaponTargetDetector>(weapon, data.Template)
        .Construct(data.Stats.Range, _nearestTargetFinderService, _shootingRangeAbilityService);
    // A kind without an aimer fires along the body that holds it.
    if (auto* aiming = weapon.GetComponentInChildren<::Weapon::WeaponTargetAiming>(true))
        aiming->Construct(_nearestTargetFinderService);
    Require<::Weapon::Shooting::WeaponShooting>(weapon, data.Template)
        .Construct(data.Stats.FireRate, data.Stats.Range, damage, _bulletFactory, _shootingSpeedAbilityService,
                   _shootingRangeAbilityService);
    // Handed over last, after the Construct calls, so that whoever takes the weapon from the
    // provider finds it wired.
    _behaviourProvider->SetWeapon(&Require<::Weapon::WeaponBase>(weapon, data.Template));
    return &weapon;
}

} // namespace Services::Weapon
