/*
 * Opens an SDL window with an OpenGL context, turns SDL's events into engine input and lifecycle
 * notices, and paces and draws frames. State lives in Impl: PollEvents drains the queue through
 * Handle, which changes flags, focus and the open controller, while Draw fills one frame from the
 * scene, UI, stats line and debug panel and then swaps. Positions passed on are in drawable pixels
 * from the bottom-left, so SDL's top-down coordinates are flipped on the way in and flipped back
 * by PushMouseButton. Renderers depend on the GL context, so they are built after it and destroyed
 * before it.
 */
#include "engine/platform/SdlPlatform.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>
#include <unordered_map>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Haptics.hpp"
#include "engine/input/InputFeed.hpp"
#include "engine/input/InputState.hpp"
#include "engine/platform/AudioMixer.hpp"
#include "engine/platform/DebugPanel.hpp"
#include "engine/platform/SceneRenderer.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UI.hpp"
#include "engine/ui/UIInput.hpp"

namespace engine {

namespace {

constexpr double TargetFrameSeconds = 1.0 / 60.0;
// Caps the frame time history at 1,048,576 samples, about 4 MiB of floats or nearly five hours at
// 60 frames per second. Later frames are drawn but not recorded.
constexpr std::size_t MaxFrameSamples = 1 << 20;

using Clock = std::chrono::steady_clock;

// Writes key only when it returns true; on false the caller's key keeps whatever it held, so it
// must not be read.
bool MapKey(SDL_Scancode code, Key& key) {
    switch (code) {
    case SDL_SCANCODE_W: key = Key::W; return true;
    case SDL_SCANCODE_A: key = Key::A; return true;
    case SDL_SCANCODE_S: key = Key::S; return true;
    case SDL_SCANCODE_D: key = Key::D; return true;
    case SDL_SCANCODE_UP: key = Key::Up; return true;
    case SDL_SCANCODE_DOWN: key = Key::Down; return true;
    case SDL_SCANCODE_LEFT: key = Key::Left; return true;
    case SDL_SCANCODE_RIGHT: key = Key::Right; return true;
    case SDL_SCANCODE_SPACE: key = Key::Space; return true;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: key = Key::Enter; return true;
    case SDL_SCANCODE_ESCAPE: key = Key::Escape; return true;
    case SDL_SCANCODE_F1: key = Key::F1; return true;
    default: return false;
    }
}

// The A button is absent on purpose: Handle turns its press into a click on a UI button before
// this table is asked.
bool MapControllerButton(Uint8 button, Key& key) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: key = Key::Up; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: key = Key::Down; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: key = Key::Left; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: key = Key::Right; return true;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK: key = Key::Escape; return true;
    default: return false;
    }
}

// The button a player would press on the shown window: the biggest interactable one, and of equal
// ones the one drawn on top.
Button* MostProminentButton() {
    Button* best     = nullptr;
    // Starts below zero so that a button with an empty rectangle, area 0, can still be chosen when
    // nothing larger is interactable.
    float   bestArea = -1.0f;
    for (Button* b : UI::VisibleButtons()) {
        if (!b->IsInteractable()) continue;
        const Rect  r    = b->rectTransform().GetScreenRect();
        const float area = r.width * r.height;
        // The >= lets a later button replace an equal earlier one, so the choice on a tie depends
        // on the order VisibleButtons returns. With areas 50, 80, 80 the third wins.
        if (area >= bestArea) best = b, bestArea = area;
    }
    // Null when no visible button is interactable; the caller has to check.
    return best;
}

} // namespace

// Owns the window, the context and everything built on them. The haptics backend keeps a raw
// pointer to this object, so it must stay at one address for as long as that backend is set.
struct SdlPlatform::Impl {
    SdlPlatformOptions               Options;
    SDL_Window*                      Window  = nullptr;
    SDL_GLContext                    Context = nullptr;
    std::unique_ptr<GlRenderer>      Gl;
    std::unique_ptr<SceneRenderer>   Scene;
    std::unique_ptr<DebugPanel>      Panel;
    std::unique_ptr<AudioMixer>      Audio;
    SDL_GameController*              Controller = nullptr;
    // Maps SDL's finger ids to the small numbers given to InputFeed. An entry lives from finger
    // down to finger up.
    std::unordered_map<SDL_FingerID, int> Fingers;
    int                              NextFinger     = 1; // 0 is the mouse
    // True while a left press has been passed on as finger 0. A press the debug panel took leaves
    // it unset, so the drag that follows does not reach the game.
    bool                             MouseFingerDown = false;
    bool                             CloseRequested  = false;
    bool                             Focused         = true;
    bool                             Paused          = false;
    bool                             ScreenshotDone  = false;
    // Asks the next Draw to read its pixels back into Capture; Draw clears it once that is done.
    bool                             CaptureNext     = false;
    ImagePixels                      Capture;
    Clock::time_point                LastStep;
    Clock::time_point                FrameStart;
    // False until the first NextFrameStep call, when LastStep holds no real time to measure from.
    bool                             HaveLastStep = false;
    std::vector<float>               FrameMs;
    RenderStats                      LastStats;

    // The order matters. The haptics callback goes first because it points into this object, then
    // the panel, which was given both renderers, then the scene renderer, which refers to the GL
    // renderer. All three go while the context still exists, since GL objects can only be released
    // with it; the context goes before its window.
    ~Impl() {
        Haptics::SetBackend({});
        Panel.reset();
        Scene.reset();
        Gl.reset();
        Audio.reset();
        if (Controller) SDL_GameControllerClose(Controller);
        if (Context) SDL_GL_DeleteContext(Context);
        if (Window) SDL_DestroyWindow(Window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    }

    // Window coordinates can be coarser than drawable pixels on high-DPI displays, hence the
    // scale. With an 800x600 window and a 1600x1200 drawable, a click at (100, 50) becomes (200,
    // 1200 - 100) = (200, 1100).
    Vector2 WindowToPixels(float x, float y) const {
        int ww = 1, wh = 1, dw = 1, dh = 1;
        SDL_GetWindowSize(Window, &ww, &wh);
        SDL_GL_GetDrawableSize(Window, &dw, &dh);
        const float sx = static_cast<float>(dw) / static_cast<float>(std::max(ww, 1));
        const float sy = static_cast<float>(dh) / static_cast<float>(std::max(wh, 1));
        return {x * sx, static_cast<float>(dh) - y * sy}; // SDL measures from the top
    }

    // SDL gives touches as fractions of the window from the top-left, so only the drawable size is
    // needed. On a 1000x500 drawable, (0.25, 0.1) becomes (250, 450).
    Vector2 TouchToPixels(float nx, float ny) const {
        int dw = 1, dh = 1;
        SDL_GL_GetDrawableSize(Window, &dw, &dh);
        return {nx * static_cast<float>(dw), (1.0f - ny) * static_cast<float>(dh)};
    }

    // Notifies the world only on a real change, because several SDL events can report the same
    // loss of focus. Held input is released before the world hears of it, so nothing stays pressed
    // while releases go to another window.
    void SetFocus(World& world, bool focused) {
        if (focused == Focused) return;
        Focused = focused;
        if (!focused) InputFeed::ReleaseAll();
        world.NotifyFocus(focused);
    }

    // Repeated reports collapse here too: the two background events in a row lead to a single
    // NotifyPause.
    void SetPaused(World& world, bool paused) {
        if (paused == Paused) return;
        Paused = paused;
        world.NotifyPause(paused);
    }

    // Takes a device index, not an instance id, and keeps the first controller that opens. A
    // second one is ignored while the first is open, which also makes it harmless when SDL
    // announces a controller the constructor has already opened.
    void OpenController(int index) {
        if (Controller || !SDL_IsGameController(index)) return;
        Controller = SDL_GameControllerOpen(index);
        if (Controller) Log::Info(std::string("Input: game controller ") + SDL_GameControllerName(Controller));
    }

    void Handle(World& world, const SDL_Event& e);
    void HandleWindow(World& world, const SDL_WindowEvent& w);
};

namespace {

// Without a display SDL falls back to drivers that show nothing; those count only when asked for by name.
bool IsHeadlessDriver(const char* driver) {
    // SDL returns null when no video driver is active; that becomes an empty name, which does not
    // count as headless.
    const std::string name = driver ? driver : "";
    return name == "offscreen" || name == "dummy" || name == "evdev";
}

// Returns with video and controllers initialised, or throws NoDisplayError. Only a fallback to a
// headless driver is retried: five attempts with 100 ms between them, so about 400 ms of waiting
// at most. An outright SDL failure throws at once.
void InitVideo() {
    const bool displaySet = SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY");
    const bool driverSet  = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
    // An X server that is busy can refuse a connection for a moment: try again before giving up.
    for (int attempt = 0;; ++attempt) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0)
            throw NoDisplayError(std::string("no display found (") + SDL_GetError() + ")");
        // A driver named through SDL_VIDEODRIVER is accepted as it is, headless or not, so runs
        // without a screen remain possible on request.
        if (driverSet || !IsHeadlessDriver(SDL_GetCurrentVideoDriver())) return;
        // SDL keeps the driver it picked until the subsystem is shut down, so the next attempt
        // needs this to choose afresh.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        // With neither variable set there is no display server to wait for, so retrying would only
        // delay the error.
        if (!displaySet) throw NoDisplayError("no display found (DISPLAY and WAYLAND_DISPLAY are not set)");
        if (attempt == 4) {
            const char* display = SDL_getenv("DISPLAY");
            throw NoDisplayError(std::string("no display found (cannot open the display ") + (display ? display : "of WAYLAND_DISPLAY") + ")");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

} // namespace

SdlPlatform::SdlPlatform(const SdlPlatformOptions& options) : _impl(std::make_unique<Impl>()) {
    Impl& s  = *_impl;
    s.Options = options;
    // Touches stay touches and the mouse stays finger 0: no synthetic duplicates either way.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    InitVideo();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (options.Hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    // Desktop GL 3.3 core first, then GLES 3.0 (phones, some embedded drivers).
    int profiles[2][3] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3}, {SDL_GL_CONTEXT_PROFILE_ES, 3, 0}};
    // The Gles option only changes which profile is tried first; the other remains the fallback.
    if (options.Gles) std::swap(profiles[0], profiles[1]);
    std::string failure;
    for (const auto& p : profiles) {
        // SDL reads these attributes when the window and context are created, so they are set
        // before each attempt and the window is made anew for each profile.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, p[0]);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, p[1]);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, p[2]);
        s.Window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(64, options.Width),
                                    std::max(64, options.Height), flags);
        if (!s.Window) {
            // The error text is copied straight away because later SDL calls, including the
            // cleanup, may replace it. If both profiles fail, the message carries the second one's
            // error.
            failure = SDL_GetError();
            continue;
        }
        s.Context = SDL_GL_CreateContext(s.Window);
        if (s.Context) break;
        failure = SDL_GetError();
        SDL_DestroyWindow(s.Window);
        s.Window = nullptr;
    }
    if (!s.Context) {
        // Destroys Impl now, which shuts the SDL subsystems down before the exception leaves the
        // constructor.
        _impl.reset();
        throw NoDisplayError("cannot open an OpenGL 3.3 or GLES 3.0 window (" + failure + ")");
    }
    SDL_GL_MakeCurrent(s.Window, s.Context);
    // A fixed step run does not wait for the display: the swap interval is 0 here, and
    // NextFrameStep skips its sleep as well.
    SDL_GL_SetSwapInterval(options.Vsync && !options.FixedStep ? 1 : 0);
    Log::Info(std::string("Graphics: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", " +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));

    // GlRenderer needs a current context, so this comes after SDL_GL_MakeCurrent. The scene
    // renderer and the panel take references to what is built before them.
    s.Gl    = std::make_unique<GlRenderer>();
    s.Scene = std::make_unique<SceneRenderer>(*s.Gl);
    if (Application::isDevelopmentBuild()) s.Panel = std::make_unique<DebugPanel>(*s.Gl, *s.Scene);
    if (options.Audio) s.Audio = std::make_unique<AudioMixer>();

    float ddpi = 0.0f;
    // A failed query or a zero value leaves the DPI that Screen already has.
    if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f) Screen::SetDpi(ddpi);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) s.OpenController(i);

    Impl* impl = _impl.get();
    // Looks up the controller at each impact rather than capturing it, so one plugged in later
    // rumbles and an unplugged one is skipped.
    Haptics::SetBackend([impl](ImpactStrength strength) {
        if (!impl->Controller) return;
        const Uint16 low  = strength == ImpactStrength::Heavy ? 0xC000 : strength == ImpactStrength::Medium ? 0x8000 : 0x3000;
        const Uint16 high = strength == ImpactStrength::Light ? 0x6000 : 0x9000;
        const Uint32 ms   = strength == ImpactStrength::Heavy ? 180 : strength == ImpactStrength::Medium ? 110 : 60;
        SDL_GameControllerRumble(impl->Controller, low, high, ms);
    });
}

// Defined here, where Impl is a complete type, because unique_ptr needs that to delete it.
SdlPlatform::~SdlPlatform() = default;

// ---- events -------------------------------------------------------------------------------------------------

void SdlPlatform::PollEvents(World& world) {
    Impl& s      = *_impl;
    // Frame times run from here to the end of Draw, so event handling and any wait between the two
    // are counted.
    s.FrameStart = Clock::now();
    SDL_Event e;
    while (SDL_PollEvent(&e)) s.Handle(world, e);
    // Set after the events are drained, so a resize among them is visible to the frame that
    // follows.
    Screen::SetSize(drawableWidth(), drawableHeight());
    // The input modules exist before the frame: created lazily inside the frame's animation phase,
    // they would be added to the world's subsystems while it walks them.
    InputState::Current();
    UIInput::Current();
}

void SdlPlatform::Impl::Handle(World& world, const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: CloseRequested = true; break;
    case SDL_WINDOWEVENT: HandleWindow(world, e.window); break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        // Focus is dropped before pausing and, on return, pausing ends before focus comes back, so
        // the world never sees focus gained while still paused on this path.
        SetFocus(world, false);
        SetPaused(world, true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        SetPaused(world, false);
        SetFocus(world, true);
        break;
    case SDL_APP_TERMINATING: CloseRequested = true; break;

    case SDL_MOUSEBUTTONDOWN: {
        if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
        const Vector2 p = WindowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        // The panel gets the press first; if it takes it, the game sees no finger.
        if (Panel && Panel->PointerDown(p)) break;
        MouseFingerDown = true;
        InputFeed::FingerDown(0, p);
        break;
    }
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        const Vector2 p = WindowToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        if (Panel) Panel->PointerMove(p);
        if (MouseFingerDown) InputFeed::FingerMove(0, p);
        break;
    }
    case SDL_MOUSEBUTTONUP: {
        if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
        const Vector2 p = WindowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        if (Panel && Panel->PointerUp(p)) break;
        // Without a matching press, because the panel took it or focus was lost in between,
        // InputFeed must not receive a stray finger up.
        if (!MouseFingerDown) break;
        MouseFingerDown = false;
        InputFeed::FingerUp(0, p);
        break;
    }

    case SDL_FINGERDOWN: {
        // Numbers rise while any finger is down and restart at 1 once all are lifted. Two touches
        // get 1 and 2; lift the first and touch again, and the new one gets 3.
        const int id = NextFinger++;
        Fingers[e.tfinger.fingerId] = id;
        InputFeed::FingerDown(id, TouchToPixels(e.tfinger.x, e.tfinger.y));
        break;
    }
    case SDL_FINGERMOTION: {
        auto it = Fingers.find(e.tfinger.fingerId);
        if (it != Fingers.end()) InputFeed::FingerMove(it->second, TouchToPixels(e.tfinger.x, e.tfinger.y));
        break;
    }
    case SDL_FINGERUP: {
        auto it = Fingers.find(e.tfinger.fingerId);
        if (it == Fingers.end()) break;
        InputFeed::FingerUp(it->second, TouchToPixels(e.tfinger.x, e.tfinger.y));
        Fingers.erase(it);
        if (Fingers.empty()) NextFinger = 1;
        break;
    }

    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Key repeat is dropped so that holding a key gives one press and one release.
        if (e.key.repeat) break;
        const bool down = e.type == SDL_KEYDOWN;
        // F1 toggles the panel and is still passed on as Key::F1 below.
        if (down && e.key.keysym.scancode == SDL_SCANCODE_F1 && Panel) Panel->Toggle();
        Key key;
        if (MapKey(e.key.keysym.scancode, key)) InputFeed::SetKey(key, down);
        break;
    }

    case SDL_CONTROLLERDEVICEADDED: OpenController(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED:
        // The removed event carries an instance id, unlike the added event's device index, so it
        // is compared with the id of the open controller. Removing another device changes nothing.
        if (Controller && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(Controller)) == e.cdevice.which) {
            SDL_GameControllerClose(Controller);
            Controller = nullptr;
            // An unplugged stick sends no return to centre, so its last tilt would otherwise
            // persist.
            InputFeed::SetControllerStick(Vector2::zero);
        }
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (Controller && (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)) {
            // An event reports one axis, but the stick is set as a pair, so both are read afresh.
            // The range is -32768 to 32767, so full left gives slightly less than -1 and needs the
            // clamp.
            const float x = SDL_GameControllerGetAxis(Controller, SDL_CONTROLLER_AXIS_LEFTX) / 32767.0f;
            const float y = SDL_GameControllerGetAxis(Controller, SDL_CONTROLLER_AXIS_LEFTY) / 32767.0f;
            InputFeed::SetControllerStick(Vector2(std::clamp(x, -1.0f, 1.0f), std::clamp(-y, -1.0f, 1.0f))); // SDL's y runs down
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
        if (down && e.cbutton.button == SDL_CONTROLLER_BUTTON_A) {
            // Clicks on the press, directly and without a pointer position. Since this acts at
            // once, the click's effects happen during event polling, before the frame is drawn.
            if (Button* b = MostProminentButton()) b->Click();
            break;
        }
        Key key;
        if (MapControllerButton(e.cbutton.button, key)) InputFeed::SetKey(key, down);
        break;
    }
    default: break;
    }
}

void SdlPlatform::Impl::HandleWindow(World& world, const SDL_WindowEvent& w) {
    switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: SetFocus(world, true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // SetFocus releases all input, finger 0 included, so later mouse moves and the eventual
        // release must not be treated as part of the old press.
        MouseFingerDown = false;
        SetFocus(world, false);
        break;
    case SDL_WINDOWEVENT_MINIMIZED: SetPaused(world, true); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: SetPaused(world, false); break;
    case SDL_WINDOWEVENT_CLOSE: CloseRequested = true; break;
    default: break;
    }
}

// ---- frames -------------------------------------------------------------------------------------------------

float SdlPlatform::NextFrameStep() {
    Impl& s = *_impl;
    if (s.Options.FixedStep) return static_cast<float>(TargetFrameSeconds);
    auto now = Clock::now();
    if (!s.HaveLastStep) {
        s.HaveLastStep = true;
        s.LastStep     = now;
        return static_cast<float>(TargetFrameSeconds);
    }
    // Without vsync (or where the display ignores it) keep to 60 frames per second.
    const double elapsed = std::chrono::duration<double>(now - s.LastStep).count();
    if (elapsed < TargetFrameSeconds) {
        // If 10 ms have passed, this sleeps for the remaining 6.7 ms or so. The clock is read
        // again afterwards because a sleep can overrun, and the step should cover the time really
        // spent.
        std::this_thread::sleep_for(std::chrono::duration<double>(TargetFrameSeconds - elapsed));
        now = Clock::now();
    }
    const double step = std::chrono::duration<double>(now - s.LastStep).count();
    s.LastStep        = now;
    // A long stall, such as a two-second load, advances the game by only 0.25 s. LastStep has
    // already moved to now, so the rest is dropped instead of being caught up later.
    return static_cast<float>(std::min(step, 0.25));
}

void SdlPlatform::Draw(World&) {
    Impl&     s = *_impl;
    const int w = drawableWidth(), h = drawableHeight();
    Screen::SetSize(w, h);
    s.Gl->BeginFrame(w, h);
    s.Scene->DrawWorld();
    s.Scene->SubmitUi();

    if (s.Options.Stats) {
        char line[128];
        // Time and counters come from the previous frame, since this one is not finished; the
        // first frame shows 0.0 ms.
        const float ms = s.FrameMs.empty() ? 0.0f : s.FrameMs.back();
        std::snprintf(line, sizeof line, "%.1f ms  %d draw calls  %d meshes", ms, s.LastStats.DrawCalls, s.LastStats.Instances);
        TextStyle style;
        // The text scales with the height but stays at least 14 pixels: 1080 gives 18, while 720
        // would give 12 and is raised to 14.
        style.Size   = std::max(14.0f, static_cast<float>(h) / 60.0f);
        style.AlignH = TextAlignH::Left;
        style.AlignV = TextAlignV::Top;
        style.Wrap   = false;
        const Rect box(0, static_cast<float>(h) - style.Size * 1.6f, s.Scene->font().Measure(line, style.Size) + style.Size, style.Size * 1.6f);
        s.Scene->SubmitRect(box, Color(0, 0, 0, 0.55f));
        s.Scene->SubmitLabel(line, Rect(box.x + style.Size * 0.5f, box.y, box.width, box.height - style.Size * 0.3f), style,
                             Color(1.0f, 1.0f, 0.6f));
    }
    // Submitted after the canvases and the stats line but before DrawUi, which draws everything
    // gathered so far.
    if (s.Panel) s.Panel->Submit(Time::unscaledDeltaTime());
    s.Gl->DrawUi();

    // Due once, at the first frame whose time reaches ScreenshotAt. The small tolerance stops
    // rounding in the summed time from delaying it by a frame.
    const bool screenshotDue = !s.Options.ScreenshotPath.empty() && !s.ScreenshotDone &&
                               Time::unscaledTimeAsDouble() >= s.Options.ScreenshotAt - 1e-9;
    if (s.CaptureNext || screenshotDue) {
        s.Capture     = {w, h, s.Gl->ReadPixels()};
        s.CaptureNext = false;
        // Every fourth byte from index 3 is alpha. Blending can leave it below 255, which would
        // make parts of the saved picture see-through.
        for (std::size_t i = 3; i < s.Capture.Rgba.size(); i += 4) s.Capture.Rgba[i] = 255;
    }
    if (screenshotDue) {
        ImageFile::WritePng(s.Options.ScreenshotPath, s.Capture);
        Log::Info("Screenshot written to " + s.Options.ScreenshotPath);
        s.ScreenshotDone = true;
        // Taking the timed screenshot also asks the program to close.
        s.CloseRequested = true;
    }

    int ww = w, wh = h;
    SDL_GL_GetDrawableSize(s.Window, &ww, &wh);
    s.Gl->Present(ww, wh);
    SDL_GL_SwapWindow(s.Window);

    s.LastStats = s.Gl->stats();
    if (s.FrameMs.size() < MaxFrameSamples)
        s.FrameMs.push_back(static_cast<float>(std::chrono::duration<double, std::milli>(Clock::now() - s.FrameStart).count()));
}

// Posts to SDL's own queue, so the event takes effect in a later PollEvents and passes through the
// same Handle code as a real one. Fields not set here stay zero, so a pushed F1 does not count as
// a key repeat.
void SdlPlatform::PushEvent(PlatformEvent event) {
    SDL_Event e{};
    auto window = [&](Uint8 kind) {
        e.type            = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(_impl->Window);
        e.window.event    = kind;
    };
    switch (event) {
    case PlatformEvent::FocusLost: window(SDL_WINDOWEVENT_FOCUS_LOST); break;
    case PlatformEvent::FocusGained: window(SDL_WINDOWEVENT_FOCUS_GAINED); break;
    case PlatformEvent::Minimised: window(SDL_WINDOWEVENT_MINIMIZED); break;
    case PlatformEvent::Restored: window(SDL_WINDOWEVENT_RESTORED); break;
    case PlatformEvent::CloseWindow: window(SDL_WINDOWEVENT_CLOSE); break;
    case PlatformEvent::EnterBackground: e.type = SDL_APP_DIDENTERBACKGROUND; break;
    case PlatformEvent::EnterForeground: e.type = SDL_APP_DIDENTERFOREGROUND; break;
    case PlatformEvent::ControllerA:
        e.type           = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
        e.cbutton.state  = SDL_PRESSED;
        break;
    case PlatformEvent::F1:
        e.type                = SDL_KEYDOWN;
        e.key.keysym.scancode = SDL_SCANCODE_F1;
        e.key.state           = SDL_PRESSED;
        break;
    }
    SDL_PushEvent(&e);
}

// The inverse of WindowToPixels: with an 800x600 window and a 1600x1200 drawable, pixel (200,
// 1100) goes back to (100, 50). Rounding to whole window units can shift the position slightly
// when the drawable is finer.
void SdlPlatform::PushMouseButton(bool down, const Vector2& pixels) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(_impl->Window, &ww, &wh);
    const float sx = static_cast<float>(ww) / static_cast<float>(drawableWidth());
    const float sy = static_cast<float>(wh) / static_cast<float>(drawableHeight());
    SDL_Event e{};
    e.type            = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(_impl->Window);
    e.button.button   = SDL_BUTTON_LEFT;
    e.button.state    = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks   = 1;
    e.button.x        = static_cast<Sint32>(std::lround(pixels.x * sx));
    e.button.y        = static_cast<Sint32>(std::lround((static_cast<float>(drawableHeight()) - pixels.y) * sy));
    SDL_PushEvent(&e);
}

bool SdlPlatform::CloseRequested() const { return _impl->CloseRequested; }
void SdlPlatform::RequestClose() { _impl->CloseRequested = true; }

// At least 1, as is the height, because PushMouseButton divides by both.
int SdlPlatform::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_impl->Window, &w, &h);
    return std::max(1, w);
}

int SdlPlatform::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_impl->Window, &w, &h);
    return std::max(1, h);
}

void SdlPlatform::SetWindowSize(int width, int height) {
    SDL_SetWindowSize(_impl->Window, std::max(64, width), std::max(64, height));
    // The X server applies it asynchronously: wait briefly until the drawable follows.
    for (int i = 0; i < 50; ++i) {
        // Lets SDL take in the window system's replies without handling them; the events stay
        // queued for the next PollEvents. The whole wait lasts about half a second at most.
        SDL_PumpEvents();
        int ww = 0, wh = 0;
        SDL_GetWindowSize(_impl->Window, &ww, &wh);
        if (ww == width && wh == height) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool SdlPlatform::usesGles() const { return !epoxy_is_desktop_gl(); }

const RenderStats& SdlPlatform::LastFrameStats() const { return _impl->LastStats; }

// Draws a full frame without polling events, so it sets FrameStart itself. The frame is also
// swapped to the window and recorded in the statistics like any other.
ImagePixels SdlPlatform::RenderFrame(World& world) {
    _impl->FrameStart  = Clock::now();
    _impl->CaptureNext = true;
    Draw(world);
    return _impl->Capture;
}

bool SdlPlatform::screenshotWritten() const { return _impl->ScreenshotDone; }

FrameTimeSummary SdlPlatform::FrameTimes() const {
    // Works on a copy because nth_element reorders it, while Draw relies on the last entry of
    // FrameMs being the newest.
    std::vector<float> ms = _impl->FrameMs;
    FrameTimeSummary   out;
    out.Frames = static_cast<int>(ms.size());
    if (ms.empty()) return out;
    double sum = 0.0;
    for (float v : ms) sum += v;
    out.MeanMs = sum / static_cast<double>(ms.size());
    // Index of the 99th percentile: 250 samples give 247, the 248th smallest. The min keeps the
    // index inside the array, and with few samples it is simply the largest, as 50 samples give
    // index 49.
    const std::size_t k = std::min(ms.size() - 1, static_cast<std::size_t>(static_cast<double>(ms.size()) * 0.99));
    std::nth_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(k), ms.end());
    out.P99Ms = ms[k];
    return out;
}

std::string SdlPlatform::StatsReport() const {
    const FrameTimeSummary t = FrameTimes();
    char                   line[160];
    std::snprintf(line, sizeof line, "frames %d, mean frame time %.2f ms, p99 %.2f ms, last frame %d draw calls", t.Frames, t.MeanMs,
                  t.P99Ms, _impl->LastStats.DrawCalls);
    return line;
}

// The panel exists only in development builds; elsewhere this is false and SetDebugPanelVisible
// does nothing.
bool SdlPlatform::debugPanelVisible() const { return _impl->Panel && _impl->Panel->visible(); }
void SdlPlatform::SetDebugPanelVisible(bool visible) {
    if (_impl->Panel) _impl->Panel->SetVisible(visible);
}

} // namespace engine
