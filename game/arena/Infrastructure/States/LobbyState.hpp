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

namespace Infrastructure::States {

// Opens the lobby (the first-start lobby the very first time) and moves the weapon unlocking on.
class LobbyState final : public IState {
    Services::Windows::IWindowService*                        _windowService;
    Services::WeaponUnlocker::IWeaponUnlockerService*         _weaponUnlockerService;
    Services::PersistentProgress::IPersistentProgressService* _persistentProgressService;

public:
    LobbyState(Services::Windows::IWindowService* windowService,
               Services::WeaponUnlocker::IWeaponUnlockerService* weaponUnlockerService,
               Services::PersistentProgress::IPersistentProgressService* persistentProgressService)
        : _windowService(windowService), _weaponUnlockerService(weaponUnlockerService),
          _persistentProgressService(persistentProgressService) {}

    void Enter() override;
    void Exit() override {}

private:
    void OpenLobbyWindow();
};

} // namespace Infrastructure::States
