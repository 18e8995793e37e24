/*
 * Keeps two separate switches: the entity's active state says whether the marker is taken from its
 * pool, and the image's enabled flag says whether it is drawn. Hide therefore does not free a
 * marker; Deactivate does.
 */
#include "game/arena/UI/Elements/WarningMarker.hpp"

#include "engine/core/Entity.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace UI::Elements {

bool WarningMarker::IsActive() const { return entity().activeInHierarchy(); }

void WarningMarker::Activate() { entity().SetActive(true); }

void WarningMarker::Deactivate() { entity().SetActive(false); }

// Called every frame: only a real change touches the image.
void WarningMarker::Show() {
    if (engine::Image* image = _image.Get(); image && !image->enabled()) image->SetEnabled(true);
}

void WarningMarker::Hide() {
    if (engine::Image* image = _image.Get(); image && image->enabled()) image->SetEnabled(false);
}

bool WarningMarker::IsShown() const {
    const engine::Image* image = _image.Get();
    return image && image->enabled();
}

void WarningMarker::SetPosition(engine::Vector3 position) {
    if (auto* rect = GetComponent<engine::RectTransform>()) rect->SetPosition(position);
    else transform().SetPosition(position);
}

float WarningMarker::PixelsPerCanvasUnit() const {
    // The walk does not stop at the first canvas, so the topmost one wins. It is kept for later
    // calls, so the marker needs its parent before the first one; if none is found, the next call
    // searches again.
    if (!_canvas.Get())
        for (engine::Transform* t = transform().parent(); t; t = t->parent())
            if (engine::Canvas* canvas = t->entity().GetComponent<engine::Canvas>()) _canvas.Reset(canvas);
    const engine::Canvas* canvas = _canvas.Get();
    return canvas ? canvas->scaleFactor() : 1.0f;
}

} // namespace UI::Elements
