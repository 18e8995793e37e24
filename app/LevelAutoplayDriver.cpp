/*
 * Runs the look, decide and tap loop of the level player. Feed compares the coming input frame
 * with the next planned look, and Look reads the screen, informs the policy and the recorder, and
 * turns the policy's choice into a scripted tap. The frame numbers kept between calls set the
 * pace, so Feed has to be called throughout the session.
 */
#include "app/LevelAutoplayDriver.hpp"

#include <cstdio>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/OpenUrl.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/ScriptedInput.hpp"

namespace app::autoplay {

namespace {
constexpr int LevelFinger = 0;
} // namespace

LevelAutoplayDriver::LevelAutoplayDriver(const Settings& settings) : _settings(settings), _policy(settings.Seed, settings.Play) {
    // A high rating opens the store page: an unattended session must not launch a browser on the machine.
    engine::SetUrlOpenerForTests([](const std::string& url) {
        engine::Log::Info("[Autoplay] the store page stays closed: " + url);
        return true;
    });
}

// An empty opener takes out the one installed by the constructor.
LevelAutoplayDriver::~LevelAutoplayDriver() { engine::SetUrlOpenerForTests({}); }

bool LevelAutoplayDriver::Finished() const {
    return _settings.Runs > 0 && static_cast<int>(_recorder.levels().size()) >= _settings.Runs;
}

void LevelAutoplayDriver::Feed() {
    const std::uint64_t frame = engine::ScriptedInput::NextFrame();
    if (frame >= _nextLook) Look(frame);
}

void LevelAutoplayDriver::Look(std::uint64_t frame) {
    // The usual next look is set before any early return below; only a tap replaces it, at the
    // end.
    _nextLook                    = frame + static_cast<std::uint64_t>(_settings.LookEveryFrames);
    const LevelScreenView screen = LookAtLevelScreen();
    if (screen.Screen != _screen) {
        _screen      = screen.Screen;
        _screenSince = frame;
        _policy.ScreenChanged(_screen);
        char at[48];
        std::snprintf(at, sizeof at, " (frame %llu)", static_cast<unsigned long long>(frame));
        engine::Log::Info(std::string("[Autoplay] screen: ") + ToString(_screen) + at);
    }
    // This comes before the Finished check because storing the reward is what adds the level to
    // the count.
    if (_recorder.awaitingReward() &&
        (_screen == LevelScreen::Win || _screen == LevelScreen::Fail || _screen == LevelScreen::Lobby))
        _recorder.RewardShown();
    if (Finished()) return;
    const bool inGame = _screen == LevelScreen::Game;
    // Enemies are watched even while the screen settles, so deaths in that time are noted.
    if (inGame) _recorder.Watch();
    if (frame < _screenSince + static_cast<std::uint64_t>(_settings.SettleFrames)) return;
    const LevelView level = inGame ? LookAtLevel() : LevelView{};
    const auto      tap   = _policy.ChooseTap(screen, level);
    if (!tap) return;
    const int hold = tap->Hold ? _settings.HoldFrames : _settings.TapHoldFrames;
    engine::ScriptedInput::Current().Tap(frame, LevelFinger, tap->Point, hold);
    ++_taps;
    engine::Log::Info("[Autoplay] tap: " + tap->What + " at " + std::to_string(tap->Point.x) + "," + std::to_string(tap->Point.y));
    // With the default settings a tap waits 2 + 4 = 6 frames and a held shot 12 + 1 = 13. In the
    // game a tap also waits out the reload: 0.5 s gives 30 + 1 = 31 frames.
    int wait = hold + (tap->Hold ? 1 : _settings.AfterTapFrames);
    // A player soon learns the weapon's rhythm and taps again when it is ready, not during its reload.
    if (inGame && !tap->Hold) wait = std::max(wait, static_cast<int>(std::ceil(level.ReloadSeconds * 60.0f)) + 1);
    _nextLook = frame + static_cast<std::uint64_t>(wait);
}

LevelAutoplaySummary LevelAutoplayDriver::Summary(double wallSeconds) const {
    LevelAutoplaySummary summary;
    summary.Seed        = _settings.Seed;
    summary.Levels      = _recorder.levels();
    summary.Frames      = engine::Time::frameCount();
    summary.GameSeconds = engine::Time::unscaledTimeAsDouble();
    summary.WallSeconds = wallSeconds;
    return summary;
}

} // namespace app::autoplay
