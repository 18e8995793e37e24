#pragma once
#include <functional>

namespace engine {

class World;
class Platform;

// When a run ends of itself: after some simulated seconds, or when a condition says so.
struct RunLimits {
    double                MaxSeconds = 0.0; // unscaled seconds of simulated time; 0 means no limit
    std::function<bool()> StopWhen;
    // Runs after the platform's events and before the frame: where a scripted player (the autoplay
    // driver) feeds its input, so that taps reach the UI exactly as the platform's own do.
    std::function<void()> AfterEvents;
};

// Drives the world frame by frame on a platform until the window closes, a limit is reached, the
// application quits or SIGINT / SIGTERM / SIGHUP arrives. On the way out it raises focus lost and then
// pause, as a phone does when an app goes to the background, so that what saves on those notices
// loses nothing. A failure thrown out of a frame takes the same way out, then reaches the caller.
class FrameLoop {
public:
    static void Run(World& world, Platform& platform, const RunLimits& limits = {});
    static void RequestStop();
    static bool StopRequested();
};

} // namespace engine
