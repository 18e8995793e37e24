/*
 * Maps each window id to its enumerator's spelling; a value outside the enum leaves the switch and
 * comes back as digits, so 7 gives "7".
 */
#include "game/arena/Services/Windows/WindowId.hpp"

namespace Services::Windows {

std::string ToString(WindowId id) {
    switch (id) {
    case WindowId::Lobby: return "Lobby";
    case WindowId::Game: return "Game";
    case WindowId::Fail: return "Fail";
    case WindowId::FirstStartLobby: return "FirstStartLobby";
    case WindowId::ChooseAbilityPopup: return "ChooseAbilityPopup";
    }
    return std::to_string(static_cast<int>(id));
}

} // namespace Services::Windows
