#include "game/arena/Infrastructure/States/LobbyState.hpp"

#include "game/arena/Services/PersistentProgress/IPersistentProgressService.hpp"
#include "game/arena/Services/SaveLoad/ISaveLoadService.hpp"
#include "game/arena/Services/Weapon/IWeaponDamageEnhancerService.hpp"
#include "game/arena/Services/WeaponUnlocker/IWeaponUnlockerService.hpp"
#include "game/arena/Services/Windows/IWindowService.hpp"

namespace Infrastructure::States {

using Services::Windows::WindowId;

void LobbyState::Enter() {
    OpenLobbyWindow();
    _weaponUnlockerService->UpdateValues();
    _weaponDamageEnhancerService->OnLevelChanged().Subscribe(this, &LobbyState::OnUpgradeBought);
}

void LobbyState::Exit() { _weaponDamageEnhancerService->OnLevelChanged().Unsubscribe(this, &LobbyState::OnUpgradeBought); }

// The upgrade is paid for and counted before its notice goes out.
void LobbyState::OnUpgradeBought() { _saveLoadService->SaveProgress(); }

void LobbyState::OpenLobbyWindow() {
    WindowId              window   = WindowId::Lobby;
    Data::PlayerProgress* progress = _persistentProgressService->Progress();
    if (progress->IsFirstStart) {
        progress->IsFirstStart = false;
        window                 = WindowId::FirstStartLobby;
    }
    _windowService->OpenWindow(window, true);
}

} // namespace Infrastructure::States
