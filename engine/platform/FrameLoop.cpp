#include "engine/platform/FrameLoop.hpp"

#include <atomic>
#include <csignal>
#include <exception>
#include <string>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/ui/UIInput.hpp"

namespace engine {

namespace {
std::atomic<bool> g_stop{false};
extern "C" void OnStopSignal(int) { g_stop.store(true); }
} // namespace

void FrameLoop::RequestStop() { g_stop.store(true); }
bool FrameLoop::StopRequested() { return g_stop.load(); }

namespace {

// A window closed while already in the background has said both already.
void SayGoodbye(World& world) {
    if (Application::isFocused()) world.NotifyFocus(false);
    if (!Application::isPaused()) world.NotifyPause(true);
}

// Puts the signal handlers back however the loop ends.
class StopSignals {
    using Handler = void (*)(int);
    Handler _int;
    Handler _term;
    Handler _hangUp;

public:
    StopSignals()
        : _int(std::signal(SIGINT, OnStopSignal)), _term(std::signal(SIGTERM, OnStopSignal)),
          _hangUp(std::signal(SIGHUP, OnStopSignal)) {}
    ~StopSignals() {
        std::signal(SIGINT, _int);
        std::signal(SIGTERM, _term);
        std::signal(SIGHUP, _hangUp);
    }
    StopSignals(const StopSignals&)            = delete;
    StopSignals& operator=(const StopSignals&) = delete;
};

} // namespace

void FrameLoop::Run(World& world, Platform& platform, const RunLimits& limits) {
    g_stop.store(false);
    StopSignals signals;

    auto shouldStop = [&] {
        if (g_stop.load() || platform.CloseRequested() || Application::quitRequested()) return true;
        if (limits.MaxSeconds > 0.0 && Time::unscaledTimeAsDouble() >= limits.MaxSeconds - 1e-9) return true;
        return limits.StopWhen && limits.StopWhen();
    };

    try {
        while (!shouldStop()) {
            platform.PollEvents(world);
            if (limits.AfterEvents) limits.AfterEvents();
            // Taps become clicks before the frame, so game code sees them in this frame's Update.
            if (UIInput::Existing()) UIInput::Process();
            world.Frame(platform.NextFrameStep(), [&] { platform.Draw(world); });
        }
    } catch (...) {
        // Nothing in the frame caught it, and the process is about to end: the player's session is saved
        // first, as a phone's app would be. The failure itself goes on to the caller.
        try {
            SayGoodbye(world);
        } catch (const std::exception& e) {
            Log::Error(std::string("Saving on the way out after a failure failed too: ") + e.what());
        }
        throw;
    }
    SayGoodbye(world);
}

} // namespace engine
