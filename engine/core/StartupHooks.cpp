/*
 * Holds named hooks in one process-wide list and runs them in order on request. The list is not
 * emptied by a run, so each RunAll calls every hook again.
 */
#include "engine/core/StartupHooks.hpp"

#include <algorithm>
#include <utility>

namespace engine {

namespace {
struct Hook {
    std::string           Name;
    std::function<void()> Run;
};

std::vector<Hook>& Hooks() {
    static std::vector<Hook> hooks;
    return hooks;
}
} // namespace

void StartupHooks::Register(std::string name, std::function<void()> hook) {
    auto& hooks = Hooks();
    auto  same  = std::find_if(hooks.begin(), hooks.end(), [&](const Hook& h) { return h.Name == name; });
    if (same != hooks.end()) {
        // The replacement keeps the old hook's place in the order; appending it would let hooks
        // registered in between run first.
        same->Run = std::move(hook);
        return;
    }
    hooks.push_back({std::move(name), std::move(hook)});
}

void StartupHooks::RunAll() {
    // A copy: a hook may register another, which then waits for the next start.
    const std::vector<Hook> hooks = Hooks();
    for (const Hook& hook : hooks) hook.Run();
}

std::vector<std::string> StartupHooks::Names() {
    std::vector<std::string> names;
    for (const Hook& hook : Hooks()) names.push_back(hook.Name);
    return names;
}

} // namespace engine
