#pragma once

namespace content::arena {

constexpr const char* BootSceneName  = "Boot";
constexpr const char* ArenaSceneName = "Level_0";

// Registers the arena's scenes and prefabs; safe to call more than once.
void RegisterContent();
void RegisterScenes();
void RegisterUIPrefabs();

} // namespace content::arena
