#pragma once
#include <vector>

#include "engine/math/Color.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/ui/GeneratedSprites.hpp"

namespace engine {

// A small software painter for pictures made by code (icons, item pictures): anti-aliased polygons,
// rectangles, circles and an outline, composited in order. Pixels from the top-left, y down.
class PixelCanvas {
    int                _width;
    int                _height;
    std::vector<Color> _pixels; // straight alpha

public:
    PixelCanvas(int width, int height);

    int width() const { return _width; }
    int height() const { return _height; }

    void FillPolygon(const std::vector<Vector2>& points, Color color);
    // Several closed outlines as one shape, even-odd: a loop inside another cuts a hole.
    void FillLoops(const std::vector<std::vector<Vector2>>& loops, Color color);
    void FillRect(float x, float y, float width, float height, Color color);
    void FillRoundedRect(float x, float y, float width, float height, float radius, Color color);
    void FillCircle(Vector2 centre, float radius, Color color);
    void FillRing(Vector2 centre, float outerRadius, float innerRadius, Color color);
    // A band of `thickness` pixels around everything painted so far, drawn beneath it.
    void Outline(Color color, float thickness);

    Color        At(int x, int y) const { return _pixels[static_cast<std::size_t>(y * _width + x)]; }
    SpritePixels ToPixels() const;

private:
    void Blend(int x, int y, Color color, float coverage);
};

} // namespace engine
