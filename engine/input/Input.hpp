#pragma once
#include <span>
#include <string_view>

#include "engine/input/Key.hpp"
#include "engine/input/Touch.hpp"

namespace engine {

// What game code reads about the player's input in the current frame (the current World's
// InputState, see there for how fed events become per-frame phases).
//   Touches: every finger down this frame, or lifted this frame (phase Ended / Cancelled).
//   With multi-touch off only one finger counts: one that goes down while another counts is ignored
//   until it lifts.
//   Axes "Horizontal" and "Vertical": joystick + keyboard (A/D, W/S and the arrows) + controller stick,
//   clamped to -1..1; an axis override (scripted input) replaces the sum while it is set.
class Input {
public:
    static int                    touchCount();
    static const Touch&           GetTouch(int index); // throws std::out_of_range past touchCount()
    static std::span<const Touch> touches();
    // The touch of a finger this frame, or null.
    static const Touch*           FindTouch(int fingerId);

    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    // Throws std::invalid_argument for an axis name other than "Horizontal" and "Vertical".
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name) { return GetAxis(name); }

    static bool GetKey(Key key);     // held
    static bool GetKeyDown(Key key); // went down this frame
    static bool GetKeyUp(Key key);   // went up this frame
};

} // namespace engine
