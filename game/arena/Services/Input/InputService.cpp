/*
 * Turns the engine's two named axes into a ground-plane vector with y fixed at zero, keeping no
 * state.
 */
#include "game/arena/Services/Input/InputService.hpp"

#include "engine/input/Input.hpp"

namespace Services::Input {

engine::Vector3 InputService::JoystickAxis() const {
    return engine::Vector3(engine::Input::GetAxis(HorizontalAxisName), 0.0f, engine::Input::GetAxis(VerticalAxisName));
}

} // namespace Services::Input
