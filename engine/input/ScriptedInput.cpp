/*
 * Queues planned touches and axis values by frame number and plays them into an InputState once
 * their frame comes. Tap and Drag expand into single touch entries, so they share the touch list
 * with PutTouch. FeedUpTo turns the due entries into events or axis overrides and then drops them,
 * so an entry is fed at most once.
 */
#include "engine/input/ScriptedInput.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "engine/input/InputState.hpp"

namespace engine {

namespace {
InputState::EventKind KindOf(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began: return InputState::EventKind::Down;
    case TouchPhase::Moved:
    case TouchPhase::Stationary: return InputState::EventKind::Move;
    case TouchPhase::Ended: return InputState::EventKind::Up;
    case TouchPhase::Cancelled: return InputState::EventKind::Cancel;
    }
    // Reached only by a value outside the enumerators, which then counts as a move.
    return InputState::EventKind::Move;
}
} // namespace

ScriptedInput& ScriptedInput::Current() { return InputState::Current().script(); }

std::uint64_t ScriptedInput::NextFrame() { return Time::frameCount() + 1; }

void ScriptedInput::PutTouch(std::uint64_t frame, int fingerId, const Vector2& position, TouchPhase phase) {
    _touches.push_back({frame, fingerId, position, phase});
}

void ScriptedInput::PutAxis(std::uint64_t frame, std::string axis, float value) {
    _axes.push_back({frame, std::move(axis), value, false});
}

void ScriptedInput::ClearAxis(std::uint64_t frame, std::string axis) {
    // The 0 is a filler: FeedUpTo tests the clear flag first and then ignores the value.
    _axes.push_back({frame, std::move(axis), 0.0f, true});
}

void ScriptedInput::Tap(std::uint64_t frame, int fingerId, const Vector2& position, int holdFrames) {
    PutTouch(frame, fingerId, position, TouchPhase::Began);
    // A hold of 0 or less counts as 1, so the release comes after the press. Frame 10 with a hold
    // of 3 ends on frame 13.
    PutTouch(frame + static_cast<std::uint64_t>(std::max(1, holdFrames)), fingerId, position, TouchPhase::Ended);
}

void ScriptedInput::Drag(std::uint64_t frame, int fingerId, const Vector2& from, const Vector2& to, int frames) {
    // Frame 10 with 4 frames gives down on 10, moves on 11 to 14 at 1/4, 1/2, 3/4 and the full
    // way, and up on 15.
    const int steps = std::max(1, frames);
    PutTouch(frame, fingerId, from, TouchPhase::Began);
    for (int i = 1; i <= steps; ++i)
        PutTouch(frame + static_cast<std::uint64_t>(i), fingerId,
                 Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)), TouchPhase::Moved);
    PutTouch(frame + static_cast<std::uint64_t>(steps + 1), fingerId, to, TouchPhase::Ended);
}

// Drops what is still queued; axis overrides already fed into an InputState are not undone here.
void ScriptedInput::Clear() {
    _touches.clear();
    _axes.clear();
}

void ScriptedInput::FeedUpTo(std::uint64_t frame, InputState& state) {
    // Entries go in the order they were put, not sorted by frame, which matters when several
    // frames fall due at once.
    for (const TouchEntry& e : _touches)
        if (e.Frame <= frame) state.Put({e.FingerId, e.Position, KindOf(e.Phase)});
    std::erase_if(_touches, [frame](const TouchEntry& e) { return e.Frame <= frame; });

    for (const AxisEntry& e : _axes) {
        if (e.Frame > frame) continue;
        if (e.Clear) state.ClearAxisOverride(e.Axis);
        else state.SetAxisOverride(e.Axis, e.Value);
    }
    std::erase_if(_axes, [frame](const AxisEntry& e) { return e.Frame <= frame; });
}

} // namespace engine
