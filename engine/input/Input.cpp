/*
 * Answers game code's questions from the current World's InputState. Reads of touches, axes and
 * keys go through Prepared(), so the first one in a frame applies the queued events and later ones
 * find them done. The multi-touch switch skips that step because it does not depend on queued
 * events.
 */
#include "engine/input/Input.hpp"

#include <stdexcept>
#include <string>

#include "engine/input/InputState.hpp"

namespace engine {

namespace {
InputState& Prepared() {
    InputState& state = InputState::Current();
    state.PrepareCurrent();
    return state;
}
} // namespace

int Input::touchCount() { return static_cast<int>(Prepared().touches().size()); }

// The reference points into the live touch list, which the next preparation changes; copy the
// touch to keep it longer.
const Touch& Input::GetTouch(int index) {
    const auto& touches = Prepared().touches();
    if (index < 0 || index >= static_cast<int>(touches.size()))
        throw std::out_of_range("Input::GetTouch: index " + std::to_string(index) + " with " +
                                std::to_string(touches.size()) + " touches");
    return touches[static_cast<std::size_t>(index)];
}

std::span<const Touch> Input::touches() { return Prepared().touches(); }

const Touch* Input::FindTouch(int fingerId) { return Prepared().FindTouch(fingerId); }

bool Input::multiTouchEnabled() { return InputState::Current().multiTouchEnabled(); }

void Input::SetMultiTouchEnabled(bool enabled) { InputState::Current().SetMultiTouchEnabled(enabled); }

float Input::GetAxis(std::string_view name) { return Prepared().Axis(name); }

bool Input::GetKey(Key key) { return Prepared().IsKeyHeld(key); }

bool Input::GetKeyDown(Key key) { return Prepared().IsKeyDown(key); }

bool Input::GetKeyUp(Key key) { return Prepared().IsKeyUp(key); }

} // namespace engine
