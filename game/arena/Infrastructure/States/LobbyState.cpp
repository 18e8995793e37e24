#include "game/arena/Infrastructure/States/LobbyState.hpp"

#include <string_view>

#include "game/arena/Services/PersistentProgress/IPersistentProgressService.hpp"
#include "game/arena/Services/RequiredService.hpp"
#include "game/arena/Services/WeaponUnlocker/IWeaponUnlockerService.hpp"
#include "game/arena/Services/Windows/IWindowService.hpp"

namespace Infrastructure::States {

using Services::Windows::WindowId;

namespace {
constexpr std::string_view User = "The lobby (LobbyState)";
}

void LobbyState::Enter() {
    OpenLobbyWindow();
    Services::Required(_weaponUnlockerService, User).UpdateValues();
}

void LobbyState::OpenLobbyWindow() {
    WindowId              window   = WindowId::Lobby;
    Data::PlayerProgress* progress = Services::Required(_persistentProgressService, User).Progress();
    if (progress->IsFirstStart) {
        progress->IsFirstStart = false;
        window                 = WindowId::FirstStartLobby;
    }
    Services::Required(_windowService, User).OpenWindow(window, true);
}

} // namespace Infrastructure::States
