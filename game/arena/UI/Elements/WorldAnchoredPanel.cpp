#include "game/arena/UI/Elements/WorldAnchoredPanel.hpp"

#include "engine/core/Entity.hpp"
#include "engine/render/Camera.hpp"
#include "game/arena/UI/Elements/SceneCamera.hpp"
#include "engine/ui/RectTransform.hpp"

namespace UI::Elements {

void WorldAnchoredPanel::Start() {
    _mainCamera.Reset(SceneCamera());
    LateUpdate(); // no frame drawn at the screen's corner
}

void WorldAnchoredPanel::LateUpdate() {
    engine::RectTransform* panel  = _panel.Get();
    engine::Camera*        camera = _mainCamera.Get();
    // A hidden panel (most enemies' bars, until the first wound) waits: it is shown by a hit or a death,
    // which come before this phase, so it is placed before the frame that first draws it.
    if (!panel || !camera || !panel->entity().activeInHierarchy()) return;
    engine::Vector3 screen = camera->WorldToScreenPoint(transform().position());
    if (screen.z <= 0.0f) screen = engine::Vector3(-10000.0f, -10000.0f, 0.0f);
    panel->SetPosition(engine::Vector3(screen.x, screen.y, 0.0f));
}

} // namespace UI::Elements
