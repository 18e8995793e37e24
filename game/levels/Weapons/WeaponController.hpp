// Sits on the player character (its hand): creates the equipped weapon from the catalogue under itself,
// switches shooting on and off with the level's events and drives the weapon's walk and cheer poses.
#pragma once
#include <optional>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/routines/Routine.hpp"
#include "game/levels/Configs/LevelConfig.hpp"
#include "game/levels/Configs/Weapons/WeaponDataConfigs.hpp"
#include "game/levels/Player/IWeaponAnimations.hpp"

namespace engine {
class Animator;
}

namespace LevelGame::Weapons {

class WeaponController : public engine::Component, public Player::IWeaponAnimations {
public:
    Configs::Weapons::WeaponDataConfigs weaponDataConfigs;

private:
    engine::Ref<engine::Entity>                      _equipWeapon;
    std::optional<Configs::Weapons::WeaponDataConfig> _equipWeaponConfig;
    Configs::Weapons::WeaponType                     _equipWeaponType = Configs::Weapons::WeaponType::Pistol;

public:
    bool changeWeaponToggle = false;

private:
    bool                          _canShoot  = false;
    bool                          _firstShot = true;
    bool                          _isLoaded  = false;
    engine::Ref<engine::Animator> _animator;

public:
    static constexpr const char* Walk    = "Walk";
    static constexpr const char* Walking = "Walking";
    static constexpr const char* Like    = "Like";
    // Ends of frames waited after a level load before the first tap counts: the frame that loaded it
    // must not take the lobby's tap as a shot.
    static constexpr int LoadedFrames = 5;

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    bool IsCanShot();
    void MoveAnimation() override;
    void StopAnimation() override;

    engine::Entity*                          EquippedWeapon() const { return _equipWeapon.Get(); }
    const Configs::Weapons::WeaponDataConfig* EquippedConfig() const {
        return _equipWeaponConfig ? &*_equipWeaponConfig : nullptr;
    }
    bool IsLoaded() const { return _isLoaded; }

    // Event handlers
    void OnStartLevel(const Configs::LevelConfig& level);
    void DeactivateWeapons();
    void ChoosePortal();
    void OnWin();
    void FailDeactivateWeapons();
    void EquipWeapon();
    void SwapWeapon();
    void OnLoadedLevel();

private:
    void StartLevel();
    const Configs::Weapons::WeaponDataConfig* CurrentConfig() const;
    void CreateWeapon(const Configs::Weapons::WeaponDataConfig& config);
    engine::Routine WaitLoaded();
};

} // namespace LevelGame::Weapons
