/*
 * Shows a lobby window on entry and saves the progress on each upgrade notice until the state is
 * left. Enter opens the window, updates the weapon unlocker and then subscribes to the damage
 * enhancer; Exit ends that subscription. The progress record must be set before Enter, because
 * OpenLobbyWindow dereferences it unchecked.
 */
#include "game/arena/Infrastructure/States/LobbyState.hpp"

#include <string_view>

#include "game/arena/Services/PersistentProgress/IPersistentProgressService.hpp"
#include "game/arena/Services/RequiredService.hpp"
#include "game/arena/Services/SaveLoad/ISaveLoadService.hpp"
#include "game/arena/Services/Weapon/IWeaponDamageEnhancerService.hpp"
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
    Services::Required(_weaponDamageEnhancerService, User).OnLevelChanged().Subscribe(this, &LobbyState::OnUpgradeBought);
}

void LobbyState::Exit() {
    // Matches the Subscribe in Enter; without it, upgrades would go on triggering saves after the
    // lobby was left.
    if (_weaponDamageEnhancerService) _weaponDamageEnhancerService->OnLevelChanged().Unsubscribe(this, &LobbyState::OnUpgradeBought);
}

// The upgrade is paid for and counted before its notice goes out.
void LobbyState::OnUpgradeBought() { Services::Required(_saveLoadService, User).SaveProgress(); }

void LobbyState::OpenLobbyWindow() {
    WindowId              window   = WindowId::Lobby;
    Data::PlayerProgress* progress = Services::Required(_persistentProgressService, User).Progress();
    // Clearing the flag makes the choice one-time: the next entry with this record opens Lobby.
    if (progress->IsFirstStart) {
        progress->IsFirstStart = false;
        window                 = WindowId::FirstStartLobby;
    }
    Services::Required(_windowService, User).OpenWindow(window, true);
}

} // namespace Infrastructure::States
