#pragma once
#include "game/arena/Services/Input/IInputService.hpp"

namespace Services::Input {

// Reads the on-screen joystick (and the keyboard and controller behind the same axes).
class InputService final : public IInputService {
public:
    static constexpr const char* VerticalAxisName   = "Vertical";
    static constexpr const char* HorizontalAxisName = "Horizontal";

    engine::Vector3 JoystickAxis() const override;
};

} // namespace Services::Input
