#pragma once
#include <cstdint>

#include "app/AutoplayPolicy.hpp"
#include "app/AutoplayRecorder.hpp"
#include "app/AutoplayScreen.hpp"
#include "app/AutoplaySummary.hpp"

namespace app::autoplay {

// Plays the arena game as a person would: it looks at the screen a few times a second, taps the buttons
// it finds there at their screen positions (through the engine's scripted input) and holds the stick
// (the joystick axes) during a run. It reads the game only to see the arena and to write its summary.
// Feed it once per frame, after the platform's events and before the frame runs.
class AutoplayDriver {
public:
    struct Settings {
        std::uint64_t  Seed = 0;
        int            Runs = 0;                // stop after this many finished runs; 0: never
        int            LookEveryFrames   = 6;   // a glance every 0.1 s, about a person's reaction time
        int            SettleFrames      = 12;  // a new window is looked at for 0.2 s before the first tap
        int            TapHoldFrames     = 2;   // finger down to finger up
        int            AfterTapFrames    = 8;   // the finger lifts and the screen answers before the next look
        int            SteerEveryFrames  = 6;   // the stick is corrected a few times a second, not every frame
        KitingSettings Kiting;
    };

private:
    Settings         _settings;
    AutoplayPolicy   _policy;
    AutoplayRecorder _recorder;
    ScreenView       _view;
    ShownWindow      _settledWindow = ShownWindow::None;
    std::uint64_t    _windowSince   = 0;   // frame at which the shown window was first seen
    std::uint64_t    _nextLook      = 0;   // frame of the next glance
    std::uint64_t    _nextSteer     = 0;   // frame of the next stick correction
    bool             _steering      = false;
    int              _taps          = 0;

public:
    explicit AutoplayDriver(const Settings& settings);
    ~AutoplayDriver();
    AutoplayDriver(const AutoplayDriver&)            = delete;
    AutoplayDriver& operator=(const AutoplayDriver&) = delete;

    void Feed();
    bool Finished() const;

    const std::vector<RunRecord>& runs() const { return _recorder.runs(); }
    bool                          inRun() const { return _recorder.inRun(); }
    const ScreenView&             lastView() const { return _view; }
    int                           taps() const { return _taps; }
    // The session so far, with the wall-clock time the caller measured.
    AutoplaySummary Summary(double wallSeconds) const;

private:
    void Look(std::uint64_t frame);
    void Tap(const ScreenButton& button, std::uint64_t frame);
    void Steer();
    void ReleaseStick();
};

// What the player sees of the arena right now: themselves, the living enemies, the camera.
ArenaView LookAtArena();

} // namespace app::autoplay
