#pragma once
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/platform/GlRenderer.hpp"
#include "engine/platform/ImageFile.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/platform/Platform.hpp"

namespace engine {

// No window could be opened: no display, or no usable OpenGL 3.3 / GLES 3.0.
class NoDisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SdlPlatformOptions {
    int         Width  = 540; // window size in screen coordinates (portrait by default)
    int         Height = 960;
    std::string Title  = "Arena";
    bool        Hidden = false; // drawn off-screen all the same (tests, benchmarks)
    bool        Vsync  = true;
    // Every frame the same 1/60 s, as headless, and no waiting for the display: same seed, same frames.
    bool        FixedStep = false;
    bool        Audio     = true;
    bool        Gles      = false; // ask for GLES 3.0 first, as a phone would have it
    bool        Stats     = false; // overlay of frame time and draw calls
    // After this many seconds of unscaled game time, write the frame here and ask to close.
    std::string ScreenshotPath;
    double      ScreenshotAt = 0.0;
};

// Events a test or tool can put into the window's own queue, to go the same way as real ones.
enum class PlatformEvent { FocusLost, FocusGained, Minimised, Restored, CloseWindow, EnterBackground, EnterForeground, ControllerA, F1 };

struct FrameTimeSummary {
    int    Frames = 0;
    double MeanMs = 0.0;
    double P99Ms  = 0.0;
};

// The windowed platform: an SDL2 window with an OpenGL context, input from mouse, touch, keyboard
// and game controller, focus and pause notices, audio through SDL2_mixer, controller rumble, the
// debug panel, the stats overlay and screenshots. The only place that includes SDL2 or OpenGL.
class SdlPlatform : public Platform {
    struct Impl;
    std::unique_ptr<Impl> _impl;

public:
    // Throws NoDisplayError when no window can be opened.
    explicit SdlPlatform(const SdlPlatformOptions& options = {});
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&)            = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // ---- Platform
    void  PollEvents(World& world) override;
    float NextFrameStep() override;
    void  Draw(World& world) override;
    bool  CloseRequested() const override;

    void RequestClose();
    void PushEvent(PlatformEvent event);
    // The left mouse button at a point in pixels from the bottom-left.
    void PushMouseButton(bool down, const Vector2& pixels);

    // ---- window
    int  drawableWidth() const;  // pixels
    int  drawableHeight() const;
    void SetWindowSize(int width, int height);
    bool usesGles() const; // the context is OpenGL ES (else desktop core)

    // ---- inspection (tests, benchmarks, --stats)
    const RenderStats& LastFrameStats() const;
    // Draws a frame of the current World now and returns it.
    ImagePixels        RenderFrame(World& world);
    bool               screenshotWritten() const;
    FrameTimeSummary   FrameTimes() const;
    std::string        StatsReport() const; // "frames N, mean X ms, p99 Y ms"

    bool debugPanelVisible() const;
    void SetDebugPanelVisible(bool visible);
};

} // namespace engine
