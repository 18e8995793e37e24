#pragma once
#include <cstdint>

#include "app/LevelAutoplayPolicy.hpp"
#include "app/LevelAutoplayRecorder.hpp"
#include "app/LevelAutoplayScreen.hpp"
#include "app/LevelAutoplaySummary.hpp"

namespace app::autoplay {

// Plays the level game as a person would: it looks at the screen a few times a second and taps it at
// screen positions through the engine's scripted input: play in the lobby, the current platform's
// enemies, a portal, the rate-us stars, next or try again, and the shop when a weapon is affordable.
// It reads the game only to see and to write its summary. Feed it once per frame, before the frame runs.
class LevelAutoplayDriver {
public:
    struct Settings {
        std::uint64_t     Seed = 0;
        int               Runs = 0;              // stop after this many finished levels; 0: never
        int               LookEveryFrames = 6;   // a glance every 0.1 s
        int               SettleFrames    = 12;  // a new screen is looked at for 0.2 s before the first tap
        int               TapHoldFrames   = 2;
        int               AfterTapFrames  = 4;   // the finger lifts before the next look
        int               HoldFrames      = 12;  // a held shot with a weapon that fires while held
        LevelPlaySettings Play;
    };

private:
    Settings              _settings;
    LevelAutoplayPolicy   _policy;
    LevelAutoplayRecorder _recorder;
    LevelScreen           _screen      = LevelScreen::None;
    std::uint64_t         _screenSince = 0;
    std::uint64_t         _nextLook    = 0;
    int                   _taps        = 0;

public:
    explicit LevelAutoplayDriver(const Settings& settings);
    ~LevelAutoplayDriver();
    LevelAutoplayDriver(const LevelAutoplayDriver&)            = delete;
    LevelAutoplayDriver& operator=(const LevelAutoplayDriver&) = delete;

    void Feed();
    bool Finished() const;

    const std::vector<LevelRecord>& levels() const { return _recorder.levels(); }
    int                             taps() const { return _taps; }
    LevelAutoplaySummary            Summary(double wallSeconds) const;

private:
    void Look(std::uint64_t frame);
};

} // namespace app::autoplay
