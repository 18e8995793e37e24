#pragma once

namespace LevelGame::Settings {

// A settings asset with nothing in it yet; GlobalSettings hands it out.
struct GameSettingsData {};

} // namespace LevelGame::Settings
