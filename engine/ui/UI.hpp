#pragma once
#include <vector>

#include "engine/math/Color.hpp"
#include "engine/math/Rect.hpp"
#include "engine/math/Vector2.hpp"

namespace engine {

class Button;
class Canvas;
class Graphic;

// One graphic to draw, in draw order: canvases by sortingOrder, then depth-first through the
// hierarchy (parents before children, later siblings on top).
struct UIDrawItem {
    const engine::Graphic* Graphic = nullptr; // an Image or a Text: see Graphic::kind()
    Rect           ScreenRect;              // pixels from the bottom-left, after scaling
    engine::Color  Color;                   // colour x tint x group alpha
    float          PixelsPerUnit = 1.0f;    // screen pixels per canvas unit here (for font sizes)
};

// Queries over every visible screen-space canvas of the current World. Hit tests run on the same
// rectangles that the draw list gives the renderer, so a tap lands where the pixels are.
class UI {
public:
    // Lays out every layout group of the visible canvases (parents before children).
    static void ApplyLayouts();

    // The top-most raycast-target graphic under a screen point, or null.
    static Graphic* Raycast(const Vector2& screenPoint);
    // The button that owns the top-most raycast target under the point (its nearest Button
    // ancestor, interactable or not), or null when that graphic belongs to no button.
    static Button* ButtonAt(const Vector2& screenPoint);
    // Whether the finger (a current touch; finger 0 is the mouse) is over a raycast target.
    static bool IsPointerOverUI(int fingerId = 0);

    // Every button drawn on screen this frame (active, in a visible canvas, with a rect that meets
    // the screen), in draw order - for the autoplay driver and game-controller navigation.
    static std::vector<Button*> VisibleButtons();

    // The frame's graphics in draw order (applies layouts first). `out` is cleared and refilled, so
    // a renderer that keeps it allocates nothing per frame.
    static void BuildDrawList(std::vector<UIDrawItem>& out);

    // Visible root canvases in draw order.
    static void VisibleCanvases(std::vector<Canvas*>& out);
};

} // namespace engine
