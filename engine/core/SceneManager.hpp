#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.hpp"

namespace engine {

// Scenes by name. Builders are registered once for the process; loads act on the current world.
class SceneManager {
public:
    static void                            RegisterScene(const std::string& name, SceneBuilder builder);
    static bool                            HasScene(const std::string& name);
    static std::vector<std::string>        SceneNames();

    // Loads in single mode: on a later frame the old scene's entities are destroyed (persistent ones
    // survive) and the new scene is built.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Loads at once; for start-up and tests.
    static void                            LoadScene(const std::string& name);
    static const std::string&              activeSceneName();

    static const SceneBuilder& BuilderFor(const std::string& name);
};

} // namespace engine
