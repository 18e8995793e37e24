/*
 * Enters the arena in the game catalog during static initialisation, with one callback that
 * registers the content and loads the boot scene and another that registers it and checks the
 * assets.
 */
#include "content/GameCatalog.hpp"
#include "content/arena/ArenaContent.hpp"
#include "engine/core/SceneManager.hpp"

namespace content::arena {

void RegisterContent() {
    RegisterScenes();
    RegisterUIPrefabs();
}

namespace {

void Boot() {
    RegisterContent();
    engine::SceneManager::LoadScene(BootSceneName);
}

void CheckContent() {
    RegisterContent();
    CheckAssets();
}

const bool Registered = [] {
    GameCatalog::Register({"arena", Boot, CheckContent});
    return true;
}();

} // namespace

} // namespace content::arena
