#include "engine/ui/WorldAnchoredPanel.hpp"

#include "engine/core/Entity.hpp"
#include "engine/ui/WorldPanelLayer.hpp"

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
    PlaceOverWorldPoint(*panel, panel->ParentFrame(), *camera, transform().position());
}

} // namespace engine
