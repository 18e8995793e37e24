#pragma once
#include "engine/math/Vector2.hpp"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// One finger on the screen in the current frame. Position in pixels from the bottom-left corner.
struct Touch {
    int        FingerId = 0;
    Vector2    Position;
    Vector2    DeltaPosition; // since the previous frame
    TouchPhase Phase = TouchPhase::Began;
};

} // namespace engine
