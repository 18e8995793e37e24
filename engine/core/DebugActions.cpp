/*
 * Holds a process-wide list of named callbacks, searched linearly and kept in order of
 * registration. Names stay unique because Register overwrites the callback of an existing entry,
 * which keeps its place.
 */
#include "engine/core/DebugActions.hpp"

#include <algorithm>

namespace engine {

namespace {
std::vector<DebugActions::Action>& List() {
    static std::vector<DebugActions::Action> actions;
    return actions;
}
} // namespace

void DebugActions::Register(std::string name, std::function<void()> run) {
    for (Action& a : List()) {
        if (a.Name == name) {
            a.Run = std::move(run);
            return;
        }
    }
    List().push_back(Action{std::move(name), std::move(run)});
}

void DebugActions::Unregister(const std::string& name) {
    std::erase_if(List(), [&](const Action& a) { return a.Name == name; });
}

const std::vector<DebugActions::Action>& DebugActions::All() { return List(); }

bool DebugActions::Invoke(const std::string& name) {
    for (const Action& a : List()) {
        if (a.Name != name) continue;
        // An entry with an empty callback still counts as found; calling it would throw
        // std::bad_function_call.
        if (a.Run) a.Run();
        return true;
    }
    return false;
}

void DebugActions::Clear() { List().clear(); }

} // namespace engine
