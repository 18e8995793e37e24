#include "engine/platform/FrameLoop.hpp"

#include <atomic>
#include <csignal>

#include "engine/core/Application.hpp"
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

void FrameLoop::Run(World& world, Platform& platform, const RunLimits& limits) {
    g_stop.store(false);
    auto previousInt  = std::signal(SIGINT, OnStopSignal);
    auto previousTerm = std::signal(SIGTERM, OnStopSignal);

    auto shouldStop = [&] {
        if (g_stop.load() || platform.CloseRequested() || Application::quitRequested()) return true;
        if (limits.MaxSeconds > 0.0 && Time::unscaledTimeAsDouble() >= limits.MaxSeconds - 1e-9) return true;
        return limits.StopWhen && limits.StopWhen();
    };

    while (!shouldStop()) {
        platform.PollEvents(world);
        if (limits.AfterEvents) limits.AfterEvents();
        // Taps become clicks before the frame, so game code sees them in this frame's Update.
        if (UIInput::Existing()) UIInput::Process();
        world.Frame(platform.NextFrameStep(), [&] { platform.Draw(world); });
    }

    // A window closed while already in the background has said both already.
    if (Application::isFocused()) world.NotifyFocus(false);
    if (!Application::isPaused()) world.NotifyPause(true);

    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
}

} // namespace engine
