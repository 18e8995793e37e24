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
    CheckAssets();
    engine::SceneManager::LoadScene(BootSceneName);
}

const bool Registered = [] {
    GameCatalog::Register({"arena", Boot});
    return true;
}();

} // namespace

} // namespace content::arena
