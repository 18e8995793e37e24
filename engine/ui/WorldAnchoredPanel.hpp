#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

// Keeps a screen-space panel over the world point of its own entity (a bar or a text above a character's
// head): each frame, after everything has moved, the panel's pivot goes to the point's screen position.
// Behind the camera the panel is parked off screen; a hidden panel is left where it is. The camera is
// the one the camera source gives at the first frame (the scene's main camera unless told otherwise).
// Every panel here has a canvas of its own; for many panels (a crowd's bars) WorldPanelLayer shares one.
class WorldAnchoredPanel : public Component {
public:
    using CameraSource = Camera* (*)();

private:
    Ref<RectTransform> _panel;
    Ref<Camera>        _mainCamera;
    CameraSource       _cameraSource = &Camera::main;

protected:
    void Start() override;
    void LateUpdate() override;

public:
    void SetParts(RectTransform& panel, CameraSource cameraSource = &Camera::main);
};

} // namespace engine
