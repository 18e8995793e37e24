/*
 * Turns queued finger and key events into a stable picture of one frame. Prepare() ages the old
 * touches, lets the script feed its entries, applies fingers and then keys, and last runs the
 * processors, which read the finished touches and add to the joystick sum. Events that would hide
 * a phase from readers go back into the queue for the next frame. Axis() mixes keys, joystick and
 * stick when asked, unless an override is set.
 */
#include "engine/input/InputState.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Mathf.hpp"

namespace engine {

InputState* InputState::s_instance = nullptr;

namespace {
// A lifted touch stays listed for one frame, so being in the list does not mean that the finger is
// down.
bool IsLive(TouchPhase phase) { return phase != TouchPhase::Ended && phase != TouchPhase::Cancelled; }
} // namespace

InputState::InputState() {
    s_instance = this;
    // The frame running (or just run) when the input was first needed has nothing fed yet.
    _preparedFrame = Time::frameCount();
    _touches.reserve(10);
    _pending.reserve(32);
    _deferred.reserve(32);
}

InputState::~InputState() {
    if (s_instance == this) s_instance = nullptr;
}

InputState& InputState::Current() {
    // The constructor sets s_instance, which is why it can be dereferenced right after the
    // subsystem is added.
    if (!s_instance) World::Current().AddSubsystem<InputState>();
    return *s_instance;
}

void InputState::PrepareCurrent() { Prepare(Time::frameCount()); }

// Catches frames in which nothing read the input, so that touches still age and processors still
// run.
void InputState::Animate(float, float) { PrepareCurrent(); }

void InputState::Prepare(std::uint64_t frame) {
    // With frame 7 prepared, another call for 7 returns at once and a call for 8 does the work.
    // The flag stops a processor or script that reads input from starting a second preparation
    // inside this one.
    if (_preparing || _preparedFrame >= frame) return;
    _preparing     = true;
    _preparedFrame = frame;
    AgeTouches();
    // Runs after ageing and before the queues are applied, so what the script feeds counts in this
    // same frame.
    _script.FeedUpTo(frame, *this);
    ApplyFingerEvents();
    ApplyKeys();
    // Processors add to this sum, so without the reset last frame's value would pile up.
    _joystick = Vector2::zero;
    // Index loop: a processor may remove itself.
    for (std::size_t i = 0; i < _processors.size(); ++i) _processors[i]->ProcessTouches(*this);
    _preparing = false;
}

void InputState::AgeTouches() {
    // Lifted touches must go before events are applied, or a finger coming down again would still
    // find its old touch and be put off once more.
    std::erase_if(_touches, [](const Touch& t) { return !IsLive(t.Phase); });
    for (Touch& t : _touches) {
        t.Phase         = TouchPhase::Stationary;
        t.DeltaPosition = Vector2::zero;
    }
}

Touch* InputState::FindMutable(int fingerId) {
    for (Touch& t : _touches)
        if (t.FingerId == fingerId) return &t;
    return nullptr;
}

const Touch* InputState::FindTouch(int fingerId) const {
    for (const Touch& t : _touches)
        if (t.FingerId == fingerId) return &t;
    return nullptr;
}

bool InputState::IsIgnored(int fingerId) const {
    return std::find(_ignored.begin(), _ignored.end(), fingerId) != _ignored.end();
}

// Applies the queue in order and keeps back what must wait. If down, up and down of one finger
// arrive together, the first frame shows Began, the second Ended and the third Began again. Other
// fingers are not held up by this.
void InputState::ApplyFingerEvents() {
    _deferred.clear();
    auto blocked = [this](int fingerId) {
        for (const FingerEvent& e : _deferred)
            if (e.FingerId == fingerId) return true;
        return false;
    };
    for (const FingerEvent& event : _pending) {
        // Once one event of a finger waits, the rest of that finger's events wait behind it.
        if (blocked(event.FingerId)) {
            _deferred.push_back(event);
            continue;
        }
        if (IsIgnored(event.FingerId)) {
            // The finger's own lift ends the ignoring; switching multi-touch back on does not, so
            // a finger ignored earlier stays ignored until then.
            if (event.Kind == EventKind::Up || event.Kind == EventKind::Cancel) std::erase(_ignored, event.FingerId);
            continue;
        }
        Touch* touch = FindMutable(event.FingerId);
        switch (event.Kind) {
        case EventKind::Down:
            if (touch && IsLive(touch->Phase)) {
                // A second down for a finger that is down: treat as a move.
                touch->DeltaPosition += event.Position - touch->Position;
                touch->Position = event.Position;
                // Began is kept, so that a finger which lands and moves within one frame is still
                // seen as new.
                if (touch->Phase != TouchPhase::Began) touch->Phase = TouchPhase::Moved;
            } else if (touch) {
                _deferred.push_back(event); // lifted this frame: down again next frame
            } else if (!_multiTouch && !_touches.empty()) {
                // Single touch: a finger that comes while another counts never counts; one that comes
                // as the other lifts waits a frame, so that only one touch shows at a time.
                bool anyLive = false;
                for (const Touch& t : _touches) anyLive = anyLive || IsLive(t.Phase);
                if (anyLive) _ignored.push_back(event.FingerId);
                else _deferred.push_back(event);
            } else {
                _touches.push_back({event.FingerId, event.Position, Vector2::zero, TouchPhase::Began});
            }
            break;
        case EventKind::Move:
            if (!touch || !IsLive(touch->Phase)) break; // hovering, or after the lift
            // Deltas add up over the frame: moves from x 10 to 14 and then to 20 give a delta of
            // 10.
            touch->DeltaPosition += event.Position - touch->Position;
            touch->Position = event.Position;
            if (touch->Phase != TouchPhase::Began) touch->Phase = TouchPhase::Moved;
            break;
        case EventKind::Up:
        case EventKind::Cancel:
            if (!touch || !IsLive(touch->Phase)) break;
            if (touch->Phase == TouchPhase::Began) {
                _deferred.push_back(event); // show Began for one whole frame first
                break;
            }
            if (event.Kind == EventKind::Up) {
                touch->DeltaPosition += event.Position - touch->Position;
                touch->Position = event.Position;
            }
            touch->Phase = event.Kind == EventKind::Up ? TouchPhase::Ended : TouchPhase::Cancelled;
            break;
        }
    }
    // Waiting events become the head of the queue, ahead of anything fed later, which keeps each
    // finger's order. Swapping also lets both vectors keep their storage.
    _pending.swap(_deferred);
    _deferred.clear();
}

// Edges are worked out against the held state, so a repeated down gives no second key-down. A key
// pressed and released within one batch reports both down and up for the frame and ends as not
// held.
void InputState::ApplyKeys() {
    _keysDown.fill(false);
    _keysUp.fill(false);
    for (const auto& [key, down] : _pendingKeys) {
        const int i = Index(key);
        if (i < 0 || i >= static_cast<int>(engine::Key::Count)) continue;
        if (down && !_keys[i]) _keysDown[i] = true;
        if (!down && _keys[i]) _keysUp[i] = true;
        _keys[i] = down;
    }
    _pendingKeys.clear();
}

// Fingers and keys are released through the queues, so readers still get a Cancelled phase and a
// key-up in the next prepared frame. The stick has no such edges and drops to zero at once.
void InputState::ReleaseAll() {
    for (const Touch& t : _touches)
        if (IsLive(t.Phase)) _pending.push_back({t.FingerId, t.Position, EventKind::Cancel});
    for (int i = 0; i < static_cast<int>(engine::Key::Count); ++i)
        if (_keys[i]) _pendingKeys.emplace_back(static_cast<engine::Key>(i), false);
    _controllerStick = Vector2::zero;
}

void InputState::SetControllerStick(const Vector2& stick) {
    const Vector2 clamped(Mathf::Clamp(stick.x, -1.0f, 1.0f), Mathf::Clamp(stick.y, -1.0f, 1.0f));
    const float   length = clamped.magnitude();
    // Written as a negation so that a NaN length also ends up as zero.
    if (!(length > ControllerDeadZone)) {
        _controllerStick = Vector2::zero;
        return;
    }
    // Rescale so that the stick starts from zero at the edge of the dead zone.
    const float scaled = Mathf::Min(1.0f, (length - ControllerDeadZone) / (1.0f - ControllerDeadZone));
    // With a dead zone of 0.15, a stick at (0.575, 0) gives 0.425 / 0.85 = 0.5. A corner at (1, 1)
    // has length 1.41, is capped at 1 and becomes about (0.71, 0.71).
    _controllerStick = clamped / length * scaled;
}

void InputState::CheckAxisName(std::string_view name) {
    if (name != "Horizontal" && name != "Vertical")
        throw std::invalid_argument("Unknown input axis \"" + std::string(name) +
                                    "\": the axes are \"Horizontal\" and \"Vertical\"");
}

// An override wins outright. Otherwise two keys for the same direction count once, opposite keys
// cancel out, and the sum is clamped: joystick 0.6 plus D gives 1.6, returned as 1.
float InputState::Axis(std::string_view name) const {
    CheckAxisName(name);
    for (const AxisOverride& o : _overrides)
        if (o.Axis == name) return o.Value;
    const bool  horizontal = name == "Horizontal";
    using engine::Key;
    float keyboard = 0.0f;
    if (horizontal) {
        if (_keys[Index(Key::D)] || _keys[Index(Key::Right)]) keyboard += 1.0f;
        if (_keys[Index(Key::A)] || _keys[Index(Key::Left)]) keyboard -= 1.0f;
    } else {
        if (_keys[Index(Key::W)] || _keys[Index(Key::Up)]) keyboard += 1.0f;
        if (_keys[Index(Key::S)] || _keys[Index(Key::Down)]) keyboard -= 1.0f;
    }
    const float joystick   = horizontal ? _joystick.x : _joystick.y;
    const float controller = horizontal ? _controllerStick.x : _controllerStick.y;
    return Mathf::Clamp(joystick + keyboard + controller, -1.0f, 1.0f);
}

void InputState::SetAxisOverride(std::string_view axis, float value) {
    CheckAxisName(axis);
    // NaN is replaced by zero, so an override never hands NaN to game code.
    const float clamped = std::isnan(value) ? 0.0f : Mathf::Clamp(value, -1.0f, 1.0f);
    for (AxisOverride& o : _overrides) {
        if (o.Axis == axis) {
            o.Value = clamped;
            return;
        }
    }
    // Reached only when the axis has no entry yet, so there is at most one per axis and Axis() can
    // stop at the first match.
    _overrides.push_back({std::string(axis), clamped});
}

void InputState::ClearAxisOverride(std::string_view axis) {
    CheckAxisName(axis);
    std::erase_if(_overrides, [axis](const AxisOverride& o) { return o.Axis == axis; });
}

// Adding twice has no effect, as a second entry would count the same joystick double. The list
// holds plain pointers and owns nothing, so a processor must be removed before it is destroyed.
void InputState::AddProcessor(ITouchProcessor& processor) {
    if (std::find(_processors.begin(), _processors.end(), &processor) == _processors.end())
        _processors.push_back(&processor);
}

void InputState::RemoveProcessor(ITouchProcessor& processor) { std::erase(_processors, &processor); }

} // namespace engine
