/*
 * Turns what the screen shows into scripted taps and joystick axis overrides. Feed glances at the
 * screen every few frames and keeps the view in _view; until the next glance, steering goes by
 * that stored view. The policy picks a tap from it, and only while it shows the game window is the
 * stick corrected; any other window releases the stick. Timing is kept as absolute frame numbers,
 * compared with the next input frame.
 */
#include "app/AutoplayDriver.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputFeed.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/render/Camera.hpp"
#include "game/arena/Characters/Enemy/ITarget.hpp"
#include "game/arena/Services/AllServices.hpp"
#include "game/arena/Services/BehavioursProvider/IBehaviourProvider.hpp"
#include "game/arena/Services/TargetsObserver/ITargetsObserver.hpp"

namespace app::autoplay {

namespace {
constexpr int              Finger     = 0;
constexpr std::string_view Horizontal = "Horizontal";
constexpr std::string_view Vertical   = "Vertical";
} // namespace

// A missing service or camera leaves its part of the view at the defaults: no player, no enemies,
// or the world's own x and z axes.
ArenaView LookAtArena() {
    ArenaView   view;
    const auto& services = Services::AllServices::Container();
    if (const auto* provider = services.Single<Services::BehavioursProvider::IBehaviourProvider>())
        if (const engine::Transform* player = provider->PlayerTransform()) {
            view.HasPlayer = true;
            view.Player    = player->position();
        }
    if (const auto* observer = services.Single<Services::TargetsObserver::ITargetsObserver>())
        for (const auto& target : observer->ActiveTargets())
            if (const Characters::Enemy::ITarget* enemy = target.Get(); enemy && enemy->IsActive())
                view.Enemies.push_back(enemy->Position());
    if (const engine::Camera* camera = engine::Camera::main()) {
        view.CameraRight   = camera->transform().right();
        view.CameraForward = camera->transform().forward();
    }
    return view;
}

AutoplayDriver::AutoplayDriver(const Settings& settings) : _settings(settings), _policy(settings.Seed, settings.Kiting) {}

// The axis overrides are set through static engine calls, so without this the stick could stay
// held after the driver is gone.
AutoplayDriver::~AutoplayDriver() { ReleaseStick(); }

bool AutoplayDriver::Finished() const {
    return _settings.Runs > 0 && static_cast<int>(_recorder.runs().size()) >= _settings.Runs;
}

void AutoplayDriver::Feed() {
    // Called every frame because services can appear late or be replaced; it returns at once when
    // nothing changed.
    _recorder.Attach();
    const std::uint64_t frame = engine::ScriptedInput::NextFrame();
    if (frame >= _nextLook) Look(frame);
    if (_view.Window != ShownWindow::Game) ReleaseStick();
    else if (frame >= _nextSteer) {
        Steer();
        _nextSteer = frame + static_cast<std::uint64_t>(_settings.SteerEveryFrames);
    }
}

void AutoplayDriver::Look(std::uint64_t frame) {
    _view     = LookAtScreen();
    // Set before any tap, because Tap pushes it further. With the defaults, a look at frame 100
    // plans the next for 106, but a tap moves that to 110.
    _nextLook = frame + static_cast<std::uint64_t>(_settings.LookEveryFrames);
    // A change of window restarts the settling time. First seen at frame 100 with the defaults, a
    // window gets no tap at 106 and its first at 112.
    if (_view.Window != _settledWindow) {
        _settledWindow = _view.Window;
        _windowSince   = frame;
        engine::Log::Info(std::string("[Autoplay] window: ") + ToString(_view.Window));
    }
    // A person takes in a new window before tapping it; its widgets also settle in their first frames.
    if (frame < _windowSince + static_cast<std::uint64_t>(_settings.SettleFrames)) return;
    if (const auto tap = _policy.ChooseTap(_view)) Tap(*tap, frame);
}

void AutoplayDriver::Tap(const ScreenButton& button, std::uint64_t frame) {
    engine::ScriptedInput::Current().Tap(frame, Finger, button.TapPoint, _settings.TapHoldFrames);
    if (button.Role == ButtonRole::Ability) _recorder.NoteAbility(button.Name);
    ++_taps;
    _nextLook = frame + static_cast<std::uint64_t>(_settings.TapHoldFrames + _settings.AfterTapFrames);
}

void AutoplayDriver::Steer() {
    const ArenaView       arena  = LookAtArena();
    const engine::Vector2 ground = _policy.KitingDirection(arena);
    const engine::Vector2 stick  = AutoplayPolicy::StickFor(ground, arena.CameraRight, arena.CameraForward);
    engine::InputFeed::SetAxisOverride(Horizontal, stick.x);
    engine::InputFeed::SetAxisOverride(Vertical, stick.y);
    _steering = true;
}

void AutoplayDriver::ReleaseStick() {
    // Reset even when nothing is held, so the first frame back in the game window steers at once.
    _nextSteer = 0;
    if (!_steering || !engine::World::HasCurrent()) return;
    engine::InputFeed::ClearAxisOverride(Horizontal);
    engine::InputFeed::ClearAxisOverride(Vertical);
    _steering = false;
}

AutoplaySummary AutoplayDriver::Summary(double wallSeconds) const {
    AutoplaySummary summary;
    summary.Seed        = _settings.Seed;
    summary.Runs        = _recorder.runs();
    summary.Frames      = engine::Time::frameCount();
    summary.GameSeconds = engine::Time::unscaledTimeAsDouble();
    summary.WallSeconds = wallSeconds;
    return summary;
}

} // namespace app::autoplay
