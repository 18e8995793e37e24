/*
 * Computes where a UI element lies on the screen by composing frames from the root canvas
 * downwards, or from the bare screen when no ancestor has a rectangle. These queries keep no
 * cached result: each one climbs the parents recursively and recomputes, so its cost grows with
 * depth. On the way, an enabled layout group on a parent is applied before the child's own fields
 * are read, so even a const query can run layout code.
 */
#include "engine/ui/RectTransform.hpp"

#include "engine/core/Entity.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/LayoutGroup.hpp"

namespace engine {

namespace {

RectTransform* ParentRect(const RectTransform& element) {
    for (Transform* t = element.transform().parent(); t; t = t->parent())
        if (auto* rect = t->entity().GetComponent<RectTransform>()) return rect;
    return nullptr;
}

// A canvas that is not a root gives null, so its element is placed by its anchors like any other.
const Canvas* RootCanvasOn(const RectTransform& element) {
    const Canvas* canvas = element.GetComponent<Canvas>();
    return canvas && canvas->isRootCanvas() ? canvas : nullptr;
}

// The local rect is centred on the origin: a 1920x1080 screen gives origin (960, 540) and a rect
// from (-960, -540) to (960, 540).
RectTransform::Frame BareScreenFrame() {
    const Vector2 size(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    return {size * 0.5f, Vector2(1, 1), Rect(size * -0.5f, size)};
}

RectTransform::Frame CanvasFrame(const Canvas& canvas) {
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    const float   scale = canvas.scaleFactor();
    // Dividing by the scale makes the frame cover the screen exactly once scaled back: 1920 pixels
    // at scale 2 are 960 units.
    const Vector2 size  = screen / scale;
    return {screen * 0.5f, Vector2(scale, scale), Rect(size * -0.5f, size)};
}

} // namespace

Rect RectTransform::Frame::ScreenRect() const {
    const Vector2 a = Origin + Scale * LocalRect.min();
    const Vector2 b = Origin + Scale * LocalRect.max();
    // A negative scale swaps the corners, so they are sorted again to keep width and height from
    // going negative.
    return Rect::MinMaxRect(Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y));
}

void RectTransform::Stretch(const Vector2& insetMin, const Vector2& insetMax) {
    _anchorMin        = Vector2(0, 0);
    _anchorMax        = Vector2(1, 1);
    // With a parent 200 wide, insets 10 and 30 and pivot 0.5, the size delta is -40 (width 160)
    // and the anchored position is 10 - 20 = -10. The current pivot is baked in, so set the pivot
    // before calling this.
    _sizeDelta        = -(insetMin + insetMax);
    _anchoredPosition = insetMin + _sizeDelta * _pivot;
}

void RectTransform::Place(const Vector2& anchorAndPivot, const Vector2& position, const Vector2& size) {
    _anchorMin = _anchorMax = _pivot = anchorAndPivot;
    _anchoredPosition = position;
    _sizeDelta        = size;
}

RectTransform::Frame RectTransform::ChildFrame(const Frame& parent) const {
    const Rect&   p         = parent.LocalRect;
    const Vector2 anchorMin = p.min() + p.size() * _anchorMin;
    const Vector2 anchorMax = p.min() + p.size() * _anchorMax;
    const Vector2 size      = (anchorMax - anchorMin) + _sizeDelta;
    // The pivot also picks the reference point inside the anchor box; when both anchors coincide,
    // that is simply the anchor.
    const Vector2 pivotAt   = anchorMin + (anchorMax - anchorMin) * _pivot + _anchoredPosition;
    const Vector3 scale     = transform().localScale();
    Frame         frame;
    // Only the parent's scale moves the origin; the element's own scale goes into the frame's
    // scale, so it grows about its pivot and passes the scale on to its children.
    frame.Origin    = parent.Origin + parent.Scale * pivotAt;
    frame.Scale     = parent.Scale * Vector2(scale.x, scale.y);
    frame.LocalRect = Rect(-(size * _pivot), size);
    return frame;
}

RectTransform::Frame RectTransform::ParentFrameOf(const RectTransform& element) {
    RectTransform* parent = ParentRect(element);
    if (!parent) return BareScreenFrame();
    // The parent's layout decides where this element is.
    if (auto* layout = parent->GetComponent<LayoutGroup>(); layout && layout->isActiveAndEnabled()) {
        const Frame parentFrame = parent->ScreenFrame();
        // Must run before returning, because ScreenFrame and SetPositionIn go on to read this
        // element's anchors and pivot.
        layout->ApplyLayoutIn(parentFrame.LocalRect);
        return parentFrame;
    }
    return parent->ScreenFrame();
}

RectTransform::Frame RectTransform::ScreenFrame() const {
    // Ends the recursion; the root's own anchors and size play no part.
    if (const Canvas* canvas = RootCanvasOn(*this)) return CanvasFrame(*canvas);
    return ChildFrame(ParentFrameOf(*this));
}

Rect RectTransform::rect() const { return ScreenFrame().LocalRect; }

Rect RectTransform::GetScreenRect() const { return ScreenFrame().ScreenRect(); }

Vector3 RectTransform::position() const {
    const Vector2 origin = ScreenFrame().Origin;
    return {origin.x, origin.y, 0.0f};
}

void RectTransform::SetPosition(const Vector3& screenPixels) {
    if (RootCanvasOn(*this)) return; // a root canvas always covers the screen
    SetPositionIn(ParentFrameOf(*this), screenPixels);
}

void RectTransform::SetPositionIn(const Frame& parent, const Vector3& screenPixels) {
    // A zero scale has no inverse; dividing by 1 instead keeps the result finite.
    const Vector2 scale(parent.Scale.x != 0.0f ? parent.Scale.x : 1.0f, parent.Scale.y != 0.0f ? parent.Scale.y : 1.0f);
    const Vector2 wanted    = (Vector2(screenPixels.x, screenPixels.y) - parent.Origin) / scale;
    const Rect&   p         = parent.LocalRect;
    const Vector2 anchorMin = p.min() + p.size() * _anchorMin;
    const Vector2 anchorMax = p.min() + p.size() * _anchorMax;
    // Solves ChildFrame's pivot equation for the anchored position, leaving anchors, pivot and
    // size as they are.
    _anchoredPosition       = wanted - (anchorMin + (anchorMax - anchorMin) * _pivot);
}

Vector2 RectTransform::ScreenToLocalPoint(const Vector2& screenPixels) const {
    const Frame   frame = ScreenFrame();
    const Vector2 scale(frame.Scale.x != 0.0f ? frame.Scale.x : 1.0f, frame.Scale.y != 0.0f ? frame.Scale.y : 1.0f);
    return (screenPixels - frame.Origin) / scale;
}

} // namespace engine
