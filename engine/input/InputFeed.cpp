/*
 * Passes input from outside to the current World's InputState. Finger and key changes are queued
 * until a frame is prepared, while the controller stick and axis overrides are stored at once and
 * show in the next axis read.
 */
#include "engine/input/InputFeed.hpp"

#include "engine/input/InputState.hpp"

namespace engine {

using Kind = InputState::EventKind;

void InputFeed::FingerDown(int fingerId, const Vector2& position) { InputState::Current().Put({fingerId, position, Kind::Down}); }

void InputFeed::FingerMove(int fingerId, const Vector2& position) { InputState::Current().Put({fingerId, position, Kind::Move}); }

void InputFeed::FingerUp(int fingerId, const Vector2& position) { InputState::Current().Put({fingerId, position, Kind::Up}); }

// The zero position is only a filler: applying a cancel leaves the touch at its last place.
void InputFeed::FingerCancel(int fingerId) { InputState::Current().Put({fingerId, Vector2::zero, Kind::Cancel}); }

void InputFeed::PutTouch(int fingerId, const Vector2& position, TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began: FingerDown(fingerId, position); break;
    case TouchPhase::Moved:
    // Stationary is queued as a move too, so the touch reads Moved even at an unchanged position,
    // unless it began in that frame.
    case TouchPhase::Stationary: FingerMove(fingerId, position); break;
    case TouchPhase::Ended: FingerUp(fingerId, position); break;
    case TouchPhase::Cancelled: FingerCancel(fingerId); break;
    }
}

void InputFeed::ReleaseAll() { InputState::Current().ReleaseAll(); }

void InputFeed::SetKey(Key key, bool down) { InputState::Current().PutKey(key, down); }

void InputFeed::SetControllerStick(const Vector2& stick) { InputState::Current().SetControllerStick(stick); }

void InputFeed::SetAxisOverride(std::string_view axis, float value) { InputState::Current().SetAxisOverride(axis, value); }

void InputFeed::ClearAxisOverride(std::string_view axis) { InputState::Current().ClearAxisOverride(axis); }

} // namespace engine
