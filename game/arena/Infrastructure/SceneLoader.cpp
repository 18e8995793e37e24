#include "game/arena/Infrastructure/SceneLoader.hpp"

#include "engine/core/SceneManager.hpp"
#include "game/arena/Infrastructure/IRoutineRunner.hpp"

namespace Infrastructure {

void SceneLoader::Load(const std::string& sceneName, std::function<void()> onLoaded) {
    _routineRunner->StartRoutine(LoadScene(sceneName, std::move(onLoaded)));
}

// Arguments are taken by value: the coroutine frame keeps its own copies.
engine::Routine SceneLoader::LoadScene(std::string sceneName, std::function<void()> onLoaded) {
    auto operation = engine::SceneManager::LoadSceneAsync(sceneName);
    while (!operation->isDone()) co_await engine::NextFrame{};
    if (onLoaded) onLoaded();
}

} // namespace Infrastructure
