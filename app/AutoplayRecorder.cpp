/*
 * Builds one RunRecord per run from the services' events. Attach subscribes to them, and the
 * callbacks share _current, _inRun and _pendingUpgrades: a new weapon opens the record, level-ups
 * and abilities add to it, and the fail notice completes it and moves it to _runs. Damage level
 * changes are counted apart from the record, so those made before a run are credited when it
 * starts.
 */
#include "app/AutoplayRecorder.hpp"

#include "engine/core/Time.hpp"
#include "game/arena/Services/AllServices.hpp"
#include "game/arena/Services/BehavioursProvider/IBehaviourProvider.hpp"
#include "game/arena/Services/DeadTargetCounter/IDeadTargetCounterService.hpp"
#include "game/arena/Services/Experience/IExperienceService.hpp"
#include "game/arena/Services/GameFail/IGameFailHandler.hpp"
#include "game/arena/Services/GameReward/IGameRewardService.hpp"
#include "game/arena/Services/Money/IMoneyService.hpp"
#include "game/arena/Services/Weapon/IWeaponDamageEnhancerService.hpp"
#include "game/arena/Services/WeaponUnlocker/IWeaponUnlockerService.hpp"
#include "game/arena/StaticData/Weapon/WeaponTypeId.hpp"
#include "game/arena/Weapon/FourBarrelShotgun.hpp"
#include "game/arena/Weapon/Pistol.hpp"
#include "game/arena/Weapon/Rifle.hpp"
#include "game/arena/Weapon/SelfLoadingShotgun.hpp"

namespace app::autoplay {

namespace {

Services::AllServices& Container() { return Services::AllServices::Container(); }

// Looks the service up anew on each call, so the answer follows the current registration. It can
// be null, and callers check for that.
template <class T>
T* Service() {
    return Container().Single<T>();
}

// A null weapon, or one that matches none of the casts, is named as the pistol.
std::string WeaponName(const ::Weapon::WeaponBase* weapon) {
    using StaticData::Weapon::WeaponTypeId;
    WeaponTypeId id = WeaponTypeId::Pistol;
    if (dynamic_cast<const ::Weapon::FourBarrelShotgun*>(weapon)) id = WeaponTypeId::FourBarrelShotgun;
    else if (dynamic_cast<const ::Weapon::Rifle*>(weapon)) id = WeaponTypeId::Rifle;
    else if (dynamic_cast<const ::Weapon::SelfLoadingShotgun*>(weapon)) id = WeaponTypeId::SelfLoadingShotgun;
    return StaticData::Weapon::ToString(id);
}

int KillsSoFar() {
    const auto* counter = Service<Services::DeadTargetCounter::IDeadTargetCounterService>();
    return counter ? counter->DeadTargetsCount() : 0;
}

} // namespace

// The subscribed callbacks capture this, so they must be gone before the recorder is.
AutoplayRecorder::~AutoplayRecorder() { Detach(); }

// The fail handler stands for the whole set of services: while it is absent or unchanged, nothing
// is looked up. The other three are fetched only when it changes, so they have to be registered by
// then for their events to be heard.
void AutoplayRecorder::Attach() {
    auto* failHandler = Service<Services::GameFail::IGameFailHandler>();
    if (!failHandler || failHandler == _gameFailHandler) return;
    // A new start-up registered new services: follow them.
    Detach();
    _gameFailHandler   = failHandler;
    _failSubscription  = _gameFailHandler->OnHappened().Subscribe([this] { OnFail(); });
    _behaviourProvider = Service<Services::BehavioursProvider::IBehaviourProvider>();
    if (_behaviourProvider)
        _weaponSubscription =
            _behaviourProvider->OnWeaponInitialized().Subscribe([this](::Weapon::WeaponBase* weapon) { OnWeaponMade(weapon); });
    _experienceService = Service<Services::Experience::IExperienceService>();
    if (_experienceService) _levelUpSubscription = _experienceService->OnExperienceFull().Subscribe([this] { OnLevelUp(); });
    _damageEnhancer = Service<Services::Weapon::IWeaponDamageEnhancerService>();
    // Counts each level change, in a run or not; the next record to be opened takes the total.
    if (_damageEnhancer) _upgradeSubscription = _damageEnhancer->OnLevelChanged().Subscribe([this] { ++_pendingUpgrades; });
}

// Only from services that are still the registered ones: a replaced service has been destroyed.
void AutoplayRecorder::Detach() {
    // The stored pointer is compared with the registered one before it is used, as the old service
    // may no longer exist. Each service is checked by itself.
    if (_gameFailHandler && Service<Services::GameFail::IGameFailHandler>() == _gameFailHandler)
        _gameFailHandler->OnHappened().Unsubscribe(_failSubscription);
    if (_behaviourProvider && Service<Services::BehavioursProvider::IBehaviourProvider>() == _behaviourProvider)
        _behaviourProvider->OnWeaponInitialized().Unsubscribe(_weaponSubscription);
    if (_experienceService && Service<Services::Experience::IExperienceService>() == _experienceService)
        _experienceService->OnExperienceFull().Unsubscribe(_levelUpSubscription);
    if (_damageEnhancer && Service<Services::Weapon::IWeaponDamageEnhancerService>() == _damageEnhancer)
        _damageEnhancer->OnLevelChanged().Unsubscribe(_upgradeSubscription);
    // With the pointers cleared, attached() is false and a second Detach does nothing.
    _gameFailHandler   = nullptr;
    _behaviourProvider = nullptr;
    _experienceService = nullptr;
    _damageEnhancer    = nullptr;
}

void AutoplayRecorder::NoteAbility(const std::string& name) {
    // Outside a run the name is dropped, since the next weapon starts a fresh record anyway.
    if (_inRun) _current.Abilities.push_back(name);
}

void AutoplayRecorder::OnWeaponMade(::Weapon::WeaponBase* weapon) {
    if (!weapon) return;
    // Starting from an empty record keeps the lists of an earlier run out of this one. If three
    // level changes are pending, UpgradesBought becomes 3 and the counter returns to 0.
    _current                = RunRecord{};
    _current.Weapon         = WeaponName(weapon);
    _current.UpgradesBought = _pendingUpgrades;
    _pendingUpgrades        = 0;
    _runStartedAt           = engine::Time::unscaledTimeAsDouble();
    _inRun                  = true;
}

void AutoplayRecorder::OnLevelUp() {
    // Stores the running total, not the kills since the last level: level-ups at 5 and 12 kills
    // give 5, 12.
    if (_inRun) _current.LevelUpKills.push_back(KillsSoFar());
}

// The fail notice comes after the reward was paid and before the fail window opens; the unlocker,
// subscribed before us, has already counted the loss.
void AutoplayRecorder::OnFail() {
    if (!_inRun) {
        // A run without a weapon (the game still lacks one): it starts and ends here.
        _current                = RunRecord{};
        _current.UpgradesBought = _pendingUpgrades;
        _pendingUpgrades        = 0;
        // The start is set to now, so this run's duration comes out near zero.
        _runStartedAt           = engine::Time::unscaledTimeAsDouble();
    }
    _current.Kills       = KillsSoFar();
    // Both ends come from the unscaled clock, so slowed or paused game time still counts: a start
    // at 40.0 and an end at 95.5 give 55.5.
    _current.GameSeconds = engine::Time::unscaledTimeAsDouble() - _runStartedAt;
    // Where a service is missing, the field keeps the default of RunRecord.
    if (const auto* reward = Service<Services::GameReward::IGameRewardService>()) _current.Reward = reward->GetReward();
    if (const auto* money = Service<Services::Money::IMoneyService>()) _current.MoneyAfter = money->Money();
    if (const auto* unlocker = Service<Services::WeaponUnlocker::IWeaponUnlockerService>())
        for (StaticData::Weapon::WeaponTypeId id : unlocker->AlreadyUnlockedWeapons())
            _current.UnlockedAfter.push_back(StaticData::Weapon::ToString(id));
    _runs.push_back(std::move(_current));
    // The record was just moved from, so its contents are unspecified until it is assigned anew.
    _current = RunRecord{};
    _inRun   = false;
}

} // namespace app::autoplay
