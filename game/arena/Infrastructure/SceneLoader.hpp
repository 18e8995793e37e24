#pragma once
#include <functional>
#include <string>

#include "engine/routines/Routine.hpp"

namespace Infrastructure {

class IRoutineRunner;

// Loads a scene in single mode over several frames and calls back once it is active.
class SceneLoader {
    IRoutineRunner* _routineRunner;

public:
    explicit SceneLoader(IRoutineRunner& routineRunner) : _routineRunner(&routineRunner) {}

    void Load(const std::string& sceneName, std::function<void()> onLoaded);

private:
    static engine::Routine LoadScene(std::string sceneName, std::function<void()> onLoaded);
};

} // namespace Infrastructure
