#pragma once
#include "game/arena/Infrastructure/States/IState.hpp"

namespace Services::Windows {
class IWindowService;
}
namespace Services::WeaponUnlocker {
class IWeaponUnlockerService;
}
namespace Services::PersistentProgress {
class IPersistentProgressService;
}
namespace Services::SaveLoad {
class ISaveLoadService;
}
namespace Services::Weapon {
class IWeaponDamageEnhancerService;
}

namespace Infrastructure::States {

// Opens the lobby (the first-start lobby the very first time) and moves the weapon unlocking on. While
// the lobby is open, every damage upgrade bought is saved at once, so a kill loses no purchase.
class LobbyState final : public IState {
    Services::Windows::IWindowService*                        _windowService;
    Services::WeaponUnlocker::IWeaponUnlockerService*         _weaponUnlockerService;
    Services::PersistentProgress::IPersistentProgressService* _persistentProgressService;
    Services::SaveLoad::ISaveLoadService*                     _saveLoadService;
    Services::Weapon::IWeaponDamageEnhancerService*           _weaponDamageEnhancerService;

public:
    LobbyState(Services::Windows::IWindowService* windowService,
               Services::WeaponUnlocker::IWeaponUnlockerService* weaponUnlockerService,
               Services::PersistentProgress::IPersistentProgressService* persistentProgressService,
               Services::SaveLoad::ISaveLoadService* saveLoadService,
               Services::Weapon::IWeaponDamageEnhancerService* weaponDamageEnhancerService)
        : _windowService(windowService), _weaponUnlockerService(weaponUnlockerService),
          _persistentProgressService(persistentProgressService), _saveLoadService(saveLoadService),
          _weaponDamageEnhancerService(weaponDamageEnhancerService) {}

    void Enter() override;
    void Exit() override;

private:
    void OpenLobbyWindow();
    void OnUpgradeBought();
};

} // namespace Infrastructure::States
