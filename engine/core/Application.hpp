#pragma once
#include <string>

#include "engine/core/Event.hpp"

namespace engine {

// The application's side of the platform: focus and pause notices, opening links, the build kind.
// The platform raises the notices; components get OnApplicationFocus / OnApplicationPause and
// services subscribe to the events.
class Application {
public:
    struct State {
        Event<bool> OnFocusChanged; // true when focus is gained
        Event<bool> OnPauseChanged; // true when paused
        bool        HasFocus      = true;
        bool        Paused        = false;
        bool        QuitRequested = false;
    };

    static Event<bool>& OnFocusChanged();
    static Event<bool>& OnPauseChanged();
    static bool         isFocused();
    static bool         isPaused();

    // Raised by the platform.
    static void RaiseFocus(bool hasFocus);
    static void RaisePause(bool paused);

    static bool isDevelopmentBuild();
    static bool OpenURL(const std::string& url);

    static void Quit();
    static bool quitRequested();
};

} // namespace engine
