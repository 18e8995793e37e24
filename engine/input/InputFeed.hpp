#pragma once
#include <string_view>

#include "engine/input/Key.hpp"
#include "engine/input/Touch.hpp"
#include "engine/math/Vector2.hpp"

namespace engine {

// How platforms and tools put input into the current World. Events may come at any moment; they
// take effect when the next frame's input is prepared (see InputState), so events fed between two
// frames are seen by the second. Positions in pixels from the bottom-left; the mouse's left button
// is finger 0.
class InputFeed {
public:
    static void FingerDown(int fingerId, const Vector2& position);
    static void FingerMove(int fingerId, const Vector2& position);
    static void FingerUp(int fingerId, const Vector2& position);
    static void FingerCancel(int fingerId);
    // The same by phase: Began = down, Moved / Stationary = move, Ended = up, Cancelled = cancel.
    static void PutTouch(int fingerId, const Vector2& position, TouchPhase phase);
    // Cancels every finger and releases every key (focus lost).
    static void ReleaseAll();

    static void SetKey(Key key, bool down);
    // The controller's stick, y up, each axis -1..1 (a small radial dead zone is applied).
    static void SetControllerStick(const Vector2& stick);
    // Replaces an axis's value until cleared (scripted play, the autoplay driver).
    static void SetAxisOverride(std::string_view axis, float value);
    static void ClearAxisOverride(std::string_view axis);
};

} // namespace engine
