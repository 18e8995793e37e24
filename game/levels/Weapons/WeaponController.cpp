/*
 * Keeps one weapon under the player and decides when it may shoot. Enabling creates the weapon of
 * the saved choice and then subscribes to the level's events; the start and equip events read that
 * choice again through CurrentConfig. The win, fail and all-enemies-dead events clear _canShoot,
 * and the portal event sets it. The pose methods work on the animator found by CreateWeapon and do
 * nothing without one.
 */
#include "game/levels/Weapons/WeaponController.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "game/levels/Data/GameValues.hpp"
#include "game/levels/GameEvents.hpp"

namespace LevelGame::Weapons {

using Configs::Weapons::WeaponDataConfig;

void WeaponController::OnEnable() {
    StartLevel();
    _isLoaded = true;
    GameEvents::StartLevel.Subscribe(this, &WeaponController::OnStartLevel);
    GameEvents::AllEnemyDead.Subscribe(this, &WeaponController::DeactivateWeapons);
    GameEvents::ActivatePortals.Subscribe(this, &WeaponController::ChoosePortal);
    GameEvents::Win.Subscribe(this, &WeaponController::OnWin);
    GameEvents::Fail.Subscribe(this, &WeaponController::FailDeactivateWeapons);
    GameEvents::EquipWeapon.Subscribe(this, &WeaponController::EquipWeapon);
    GameEvents::SwapWeapon.Subscribe(this, &WeaponController::SwapWeapon);
    GameEvents::GameIsLoaded.Subscribe(this, &WeaponController::OnLoadedLevel);
}

void WeaponController::OnDisable() {
    GameEvents::StartLevel.UnsubscribeAll(this);
    GameEvents::AllEnemyDead.UnsubscribeAll(this);
    GameEvents::ActivatePortals.UnsubscribeAll(this);
    GameEvents::Win.UnsubscribeAll(this);
    GameEvents::Fail.UnsubscribeAll(this);
    GameEvents::EquipWeapon.UnsubscribeAll(this);
    GameEvents::SwapWeapon.UnsubscribeAll(this);
    GameEvents::GameIsLoaded.UnsubscribeAll(this);
}

// A stored kind the catalogue no longer has (an old or damaged record) falls back to the first weapon.
const WeaponDataConfig* WeaponController::CurrentConfig() const {
    const WeaponDataConfig* config = weaponDataConfigs.GetWeaponDataConfigOrFirst(Data::GameValues::CurrentEquipWeapon());
    if (!config) engine::Log::Warning("WeaponController: the weapon catalogue is empty, no weapon to equip");
    return config;
}

void WeaponController::OnStartLevel(const Configs::LevelConfig& /*level*/) { StartLevel(); }

// Runs from OnEnable and again on the StartLevel event, so it has to bear repetition: a weapon
// already in the hand is kept, and replacing it is left to EquipWeapon.
void WeaponController::StartLevel() {
    const WeaponDataConfig* config = CurrentConfig();
    if (!config) return;
    _equipWeaponConfig = *config;
    _equipWeaponType   = config->WeaponType;
    // Writes the choice back, so a stored kind that fell back to the first weapon is replaced by
    // the kind in use.
    Data::GameValues::SetCurrentEquipWeapon(*config);
    if (!_equipWeapon) CreateWeapon(*config);
    // Comes after CreateWeapon, which sets the animator this call needs.
    StopAnimation();
}

void WeaponController::EquipWeapon() {
    if (engine::Entity* old = _equipWeapon.Get()) {
        // Out of play at once: the old weapon must not take this frame's touch before it goes.
        old->SetActive(false);
        entity().world().Destroy(*old);
    }
    // Cleared before the catalogue is read, so an empty catalogue or a missing template leaves no
    // weapon rather than a reference to the destroyed one.
    _equipWeapon = nullptr;
    const WeaponDataConfig* config = CurrentConfig();
    if (!config) return;
    _equipWeaponConfig = *config;
    _equipWeaponType   = config->WeaponType;
    CreateWeapon(*config);
}

void WeaponController::CreateWeapon(const WeaponDataConfig& config) {
    if (!engine::Resources::HasPrefab(config.WeaponTemplate)) {
        engine::Log::Warning("WeaponController: no weapon template \"" + config.WeaponTemplate + "\"");
        // The animator of a previous weapon must not receive later pose calls.
        _animator = nullptr;
        return;
    }
    engine::Entity& weapon = entity().world().Instantiate(engine::Resources::GetPrefab(config.WeaponTemplate), &transform());
    _equipWeapon = weapon;
    _animator    = weapon.GetComponentInChildren<engine::Animator>();
}

void WeaponController::SwapWeapon() {}

void WeaponController::OnLoadedLevel() { StartRoutine(WaitLoaded()); }

engine::Routine WeaponController::WaitLoaded() {
    for (int i = 0; i < LoadedFrames; ++i) co_await engine::WaitForEndOfFrame{};
    // LoadedFrames frame ends after the load event the first-shot permission is renewed, which
    // lifts a lock left by an earlier win or fail.
    _firstShot = true;
    _isLoaded  = true;
    engine::Log::Info("GameIsLoaded event");
}

// A pending first shot is granted whatever _canShoot holds, and sets it; later answers follow the
// events. For example, once a shot was granted and the level is won, the answer is false until the
// portals open or _firstShot is renewed.
bool WeaponController::IsCanShot() {
    if (!_isLoaded) return false;
    if (_firstShot) {
        _canShoot  = true;
        _firstShot = false;
        return true;
    }
    return _canShoot;
}

void WeaponController::DeactivateWeapons() {
    _canShoot = false;
    // Of the three handlers that block shooting, this one alone plays the cheer.
    if (auto* animator = _animator.Get()) animator->SetTrigger(Like);
}

void WeaponController::ChoosePortal() { _canShoot = true; }
void WeaponController::OnWin() { _canShoot = false; }
void WeaponController::FailDeactivateWeapons() { _canShoot = false; }

void WeaponController::MoveAnimation() {
    auto* animator = _animator.Get();
    if (!animator) return;
    animator->SetBool(Walking, true);
    animator->SetTrigger(Walk);
}

void WeaponController::StopAnimation() {
    if (auto* animator = _animator.Get()) animator->SetBool(Walking, false);
}

} // namespace LevelGame::Weapons
