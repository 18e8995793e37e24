/*
 * Puts the level game in the catalogue during static initialisation; its boot function later
 * registers the content first, then loads the scene by name.
 */
#include "content/GameCatalog.hpp"
#include "content/levels/LevelsContent.hpp"
#include "engine/core/SceneManager.hpp"

namespace content::levels {

void RegisterContent() {
    RegisterSounds();
    RegisterUIPrefabs();
    RegisterScenes();
}

namespace {

void Boot() {
    RegisterContent();
    engine::SceneManager::LoadScene(LevelSceneName);
}

const bool Registered = [] {
    GameCatalog::Register({"levels", Boot});
    return true;
}();

} // namespace

} // namespace content::levels
