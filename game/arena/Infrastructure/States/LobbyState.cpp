#include "game/arena/Infrastructure/States/LobbyState.hpp"

#include "game/arena/Services/PersistentProgress/IPersistentProgressService.hpp"
#include "game/arena/Services/WeaponUnlocker/IWeaponUnlockerService.hpp"
#include "game/arena/Services/Windows/IWindowService.hpp"

namespace Infrastructure::States {

using Services::Windows::WindowId;

void LobbyState::Enter() {
    OpenLobbyWindow();
    _weaponUnlockerService->UpdateValues();
}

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
