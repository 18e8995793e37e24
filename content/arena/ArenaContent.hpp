#pragma once

namespace content::arena {

constexpr const char* BootSceneName  = "Boot";
constexpr const char* ArenaSceneName = "Level_0";

// Registers the arena's scenes and prefabs; safe to call more than once.
void RegisterContent();
void RegisterScenes();
void RegisterUIPrefabs();

// Checks every asset the arena game loads (configuration, tuning, the templates they name) before it
// starts; throws naming the asset and the member of the first that is missing, unreadable or makes no
// game. Needs RegisterContent first.
void CheckAssets();

} // namespace content::arena
