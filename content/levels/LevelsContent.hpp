#pragma once

namespace content::levels {

constexpr const char* LevelSceneName  = "Levels";
constexpr const char* UiManagerPath   = "Prefabs/Levels/UI/UiManager";
constexpr const char* ScreensDataPath = "StaticData/Levels/UI/ScreensData";
constexpr const char* PopUpsDataPath  = "StaticData/Levels/UI/PopUpsData";

// Registers the level game's scene, prefabs and clips; safe to call more than once.
void RegisterContent();
void RegisterScenes();
void RegisterUIPrefabs();
void RegisterSounds();

} // namespace content::levels
