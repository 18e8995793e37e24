#pragma once
// Small builders for UI tests: a canvas and elements placed like a designer would.
#include "engine/core/World.hpp"
#include "engine/input/InputFeed.hpp"
#include "engine/math/Math.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace uikit {

using namespace engine;

inline Canvas& MakeCanvas(World& world, const char* name = "Canvas", int order = 0) {
    Entity& e      = world.CreateEntity(name);
    auto&   canvas = e.AddComponent<Canvas>();
    canvas.SetSortingOrder(order);
    return canvas;
}

// An element with anchors, pivot, position and size in canvas units.
inline RectTransform& MakeRect(World& world, const char* name, Component& parent, Vector2 anchorMin, Vector2 anchorMax,
                               Vector2 pivot, Vector2 position, Vector2 size) {
    Entity& e    = world.CreateEntity(name, &parent.transform());
    auto&   rect = e.AddComponent<RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

// A centred image of the given size at an offset from the parent's centre.
inline Image& MakeImage(World& world, const char* name, Component& parent, Vector2 position, Vector2 size,
                        Color color = Color::white) {
    RectTransform& rect = MakeRect(world, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    return rect.entity().AddComponent<Image>(color);
}

inline Button& MakeButton(World& world, const char* name, Component& parent, Vector2 position, Vector2 size) {
    Image& image = MakeImage(world, name, parent, position, size);
    return image.entity().AddComponent<Button>();
}

inline Vector2 Centre(const RectTransform& rect) { return rect.GetScreenRect().center(); }

// A whole tap: down on one frame, up on the next.
inline void Tap(World& world, Vector2 at, int finger = 0) {
    InputFeed::FingerDown(finger, at);
    world.Frames(1);
    InputFeed::FingerUp(finger, at);
    world.Frames(1);
}

inline testing::AssertionResult RectNear(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance &&
        std::abs(actual.width - expected.width) <= tolerance && std::abs(actual.height - expected.height) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "rect (" << actual.x << ", " << actual.y << ", " << actual.width << " x "
                                       << actual.height << ") is not (" << expected.x << ", " << expected.y << ", "
                                       << expected.width << " x " << expected.height << ")";
}

} // namespace uikit
