#pragma once
#include <vector>

#include "engine/math/Color.hpp"
#include "engine/math/Rect.hpp"
#include "engine/math/Vector2.hpp"

namespace engine {

class Image;

struct UIVertex {
    Vector2       Position; // screen pixels
    Vector2       Uv;       // 0..1 across the sprite, v upwards
    engine::Color Color;
};

// Triangles (three vertices each) that draw an image in a screen rect: the whole rect, or only the
// filled part of a Filled image (a pie for Radial360). preserveAspect shrinks the rect to the
// sprite's proportions, centred. Appends to `out`.
void BuildImageTriangles(const Image& image, const Rect& screenRect, const Color& color, std::vector<UIVertex>& out);

} // namespace engine
