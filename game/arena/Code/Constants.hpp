#pragma once

namespace Code {

struct Constants {
    static constexpr float Epsilon          = 0.001f; // squared-length dead zone of the joystick
    static constexpr float SecondsInMinute  = 60.0f;
};

} // namespace Code
