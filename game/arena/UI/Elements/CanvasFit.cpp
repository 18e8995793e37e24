/*
 * Chooses again each frame which side of the screen scales the canvas.
 */
#include "game/arena/UI/Elements/CanvasFit.hpp"

#include "engine/render/Screen.hpp"
#include "engine/ui/Canvas.hpp"

namespace UI::Elements {

void CanvasFit::Fit() {
    auto* canvas = GetComponent<engine::Canvas>();
    if (!canvas) return;
    const engine::Vector2& reference = canvas->referenceResolution();
    const bool             wider     = engine::Screen::aspect() > reference.x / reference.y;
    // With a 1080 x 1920 reference (0.5625), a 3:4 screen gives 1, height, and a 9:20 screen gives
    // 0, width.
    canvas->SetMatchWidthOrHeight(wider ? 1.0f : 0.0f);
}

} // namespace UI::Elements
