/*
 * Sets the match of the canvas on its entity from the window's aspect; equal aspects take the
 * width.
 */
#include "engine/ui/CanvasFit.hpp"

#include "engine/render/Screen.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine {

void CanvasFit::Fit() {
    auto* canvas = GetComponent<Canvas>();
    if (!canvas) return;
    const Vector2& reference = canvas->referenceResolution();
    canvas->SetMatchWidthOrHeight(Screen::aspect() > reference.x / reference.y ? 1.0f : 0.0f);
}

} // namespace engine
