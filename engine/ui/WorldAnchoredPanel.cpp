#include "engine/ui/WorldAnchoredPanel.hpp"

#include "engine/core/Entity.hpp"

namespace engine {

void WorldAnchoredPanel::SetParts(RectTransform& panel, CameraSource cameraSource) {
    _panel.Reset(&panel);
    _cameraSource = cameraSource ? cameraSource : &Camera::main;
}

void WorldAnchoredPanel::Start() {
    _mainCamera.Reset(_cameraSource());
    LateUpdate(); // no frame drawn at the screen's corner
}

void WorldAnchoredPanel::LateUpdate() {
    RectTransform* panel  = _panel.Get();
    Camera*        camera = _mainCamera.Get();
    // A hidden panel (most enemies' bars, until the first wound) waits: it is shown by a hit or a death,
    // which come before this phase, so it is placed before the frame that first draws it.
    if (!panel || !camera || !panel->entity().activeInHierarchy()) return;
    Vector3 screen = camera->WorldToScreenPoint(transform().position());
    if (screen.z <= 0.0f) screen = Vector3(-10000.0f, -10000.0f, 0.0f);
    panel->SetPosition(Vector3(screen.x, screen.y, 0.0f));
}

} // namespace engine
