#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Named actions offered on the debug options panel of development builds. Games register them;
// the windowed platform lists them as buttons, and tests can invoke them by name.
class DebugActions {
public:
    struct Action {
        std::string           Name;
        std::function<void()> Run;
    };

    static void                       Register(std::string name, std::function<void()> run); // replaces a same-named one
    static void                       Unregister(const std::string& name);
    static const std::vector<Action>& All();
    static bool                       Invoke(const std::string& name); // false when there is no such action
    static void                       Clear();
};

} // namespace engine
