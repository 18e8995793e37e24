/*
 * Keeps scene builders by name for the whole process and hands every load to the current world.
 * Registering only stores a builder; nothing is built until a load asks for it.
 */
#include "engine/core/SceneManager.hpp"

#include <map>
#include <stdexcept>

#include "engine/core/World.hpp"

namespace engine {

namespace {
// A function-local static, so it exists by the time the first registration needs it, even one made
// before main.
std::map<std::string, SceneBuilder>& Builders() {
    static std::map<std::string, SceneBuilder> builders;
    return builders;
}
} // namespace

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) { Builders()[name] = std::move(builder); }
bool SceneManager::HasScene(const std::string& name) { return Builders().count(name) != 0; }

std::vector<std::string> SceneManager::SceneNames() {
    std::vector<std::string> names;
    for (const auto& [name, builder] : Builders()) names.push_back(name);
    return names;
}

const SceneBuilder& SceneManager::BuilderFor(const std::string& name) {
    auto it = Builders().find(name);
    if (it == Builders().end()) throw std::runtime_error("Scene \"" + name + "\" is not registered");
    // The reference stays valid as other scenes are added, but registering this name again
    // replaces the builder behind it.
    return it->second;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return World::Current().LoadSceneAsync(name);
}
void               SceneManager::LoadScene(const std::string& name) { World::Current().LoadScene(name); }
const std::string& SceneManager::activeSceneName() { return World::Current().activeSceneName(); }

} // namespace engine
