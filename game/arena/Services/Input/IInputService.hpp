#pragma once
#include "engine/math/Vector3.hpp"
#include "game/arena/Services/IService.hpp"

namespace Services::Input {

// The joystick as a movement vector on the ground plane: x from "Horizontal", z from "Vertical".
class IInputService : public IService {
public:
    // Read afresh on every access, unnormalised.
    virtual engine::Vector3 JoystickAxis() const = 0;
};

} // namespace Services::Input
