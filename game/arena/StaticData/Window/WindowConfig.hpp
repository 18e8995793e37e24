#pragma once
#include <string>
#include <vector>

#include "engine/storage/Json.hpp"
#include "game/arena/Services/Windows/WindowId.hpp"

namespace StaticData::Window {

// Which template a window is built from.
struct WindowConfig {
    Services::Windows::WindowId WindowId = Services::Windows::WindowId::Lobby;
    std::string                 Template; // prefab path of a WindowBase window
};
ENGINE_JSON_RECORD(WindowConfig, WindowId, Template)

// The window configuration asset.
struct WindowStaticData {
    std::vector<WindowConfig> Configs;
};
ENGINE_JSON_RECORD(WindowStaticData, Configs)

} // namespace StaticData::Window
