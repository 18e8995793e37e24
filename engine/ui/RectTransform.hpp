#pragma once
#include "engine/core/Component.hpp"
#include "engine/math/Rect.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

// Screen-space placement of a UI element relative to its parent's rectangle, in canvas units (the
// reference resolution's pixels, see Canvas), as in the well-known engine:
//   the anchors (0..1 of the parent's rect) give a reference point or box in the parent;
//   sizeDelta is the size beyond the anchor box; anchoredPosition moves the pivot from its anchor point;
//   the pivot (0..1 of this rect) is the point that the position and the scale refer to.
// The entity's Transform contributes only its local scale (x and y, about the pivot, inherited by the
// children); its position and rotation are not used by the UI. Entities without a RectTransform
// between UI elements are skipped over. An element outside any canvas is placed on the bare screen
// at one pixel per unit. Screen coordinates are pixels from the bottom-left corner, as for the camera.
class RectTransform : public Component {
    Vector2 _anchorMin        = Vector2(0.5f, 0.5f);
    Vector2 _anchorMax        = Vector2(0.5f, 0.5f);
    Vector2 _pivot            = Vector2(0.5f, 0.5f);
    Vector2 _anchoredPosition = Vector2(0.0f, 0.0f);
    Vector2 _sizeDelta        = Vector2(100.0f, 100.0f);

public:
    // How a rect's own space maps to the screen: screen = Origin + Scale * local, local measured from the pivot.
    struct Frame {
        Vector2 Origin;
        Vector2 Scale = Vector2(1, 1);
        Rect    LocalRect; // in this element's units, relative to the pivot
        Rect    ScreenRect() const;
    };

    // Placement
    const Vector2& anchorMin() const { return _anchorMin; }
    const Vector2& anchorMax() const { return _anchorMax; }
    void           SetAnchorMin(const Vector2& anchor) { _anchorMin = anchor; }
    void           SetAnchorMax(const Vector2& anchor) { _anchorMax = anchor; }
    void           SetAnchors(const Vector2& min, const Vector2& max) { _anchorMin = min; _anchorMax = max; }
    const Vector2& pivot() const { return _pivot; }
    void           SetPivot(const Vector2& pivot) { _pivot = pivot; }
    const Vector2& anchoredPosition() const { return _anchoredPosition; }
    void           SetAnchoredPosition(const Vector2& position) { _anchoredPosition = position; }
    const Vector2& sizeDelta() const { return _sizeDelta; }
    void           SetSizeDelta(const Vector2& size) { _sizeDelta = size; }
    // Fill the parent's rect, inset by the given margins (left, bottom) and (right, top).
    void           Stretch(const Vector2& insetMin = Vector2::zero, const Vector2& insetMax = Vector2::zero);
    // Anchors and pivot at one point of the parent (e.g. (0.5, 1) for top centre), with a fixed size.
    void           Place(const Vector2& anchorAndPivot, const Vector2& position, const Vector2& size);

    // Results
    Rect    rect() const;            // own rect in canvas units, relative to the pivot
    Vector2 size() const { return rect().size(); }
    Rect    GetScreenRect() const;   // pixels from the bottom-left
    Frame   ScreenFrame() const;
    Vector3 position() const;        // the pivot in screen pixels (z = 0)
    void    SetPosition(const Vector3& screenPixels); // moves anchoredPosition so the pivot lands there
    // The same, the parent's frame given (what ParentFrame() gives): for one who places many elements of one
    // parent per frame. Unlike SetPosition, it moves a root canvas's rect too, which no one should ask.
    void    SetPositionIn(const Frame& parentFrame, const Vector3& screenPixels);
    Frame   ParentFrame() const { return ParentFrameOf(*this); }
    Vector2 ScreenToLocalPoint(const Vector2& screenPixels) const; // local units from the pivot
    bool    ContainsScreenPoint(const Vector2& screenPixels) const { return GetScreenRect().Contains(screenPixels); }

    // The frame of a child placed in this element (used by the UI's traversals).
    Frame ChildFrame(const Frame& parentFrame) const;

private:
    static Frame ParentFrameOf(const RectTransform& element);
};

} // namespace engine
