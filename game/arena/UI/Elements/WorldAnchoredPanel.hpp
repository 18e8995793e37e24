#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

#include "engine/render/Camera.hpp"
#include "engine/ui/RectTransform.hpp"

namespace UI::Elements {

// Keeps a screen-space panel over the world point of its own entity (a world bar above a character's
// head): each frame, after everything has moved, the panel's pivot goes to the point's screen position.
// Behind the camera the panel is parked off screen; a hidden panel is left where it is.
class WorldAnchoredPanel : public engine::Component {
    engine::Ref<engine::RectTransform> _panel;
    engine::Ref<engine::Camera>        _mainCamera;

protected:
    void Start() override;
    void LateUpdate() override;

public:
    void SetParts(engine::RectTransform& panel) { _panel.Reset(&panel); }
};

} // namespace UI::Elements
