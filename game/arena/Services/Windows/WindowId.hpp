#pragma once
#include <string>

namespace Services::Windows {

// The windows the window service can open.
enum class WindowId : int { Lobby = 0, Game = 1, Fail = 2, FirstStartLobby = 3, ChooseAbilityPopup = 4 };

// The window's name, or its number when the value names no window.
std::string ToString(WindowId id);

} // namespace Services::Windows
