#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Work that must be done at every application start, before the first scene loads, whichever game
// runs (objects that outlive every scene). Hooks are registered once per process, usually from static
// initialisers, and run in registration order on the current world.
class StartupHooks {
public:
    // A second hook under a name already registered replaces the first.
    static void                     Register(std::string name, std::function<void()> hook);
    static void                     RunAll();
    static std::vector<std::string> Names();

    StartupHooks() = delete;
};

} // namespace engine
