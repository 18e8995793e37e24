#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Camera;
}

namespace UI::Elements {

// Turns a world bar to face the camera squarely, after everything else has moved this frame.
class LookAtCamera : public engine::Component {
    engine::Ref<engine::Camera> _mainCamera;

protected:
    void Start() override;
    void LateUpdate() override;
};

} // namespace UI::Elements
