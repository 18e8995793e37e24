/*
 * Turns a shape name into a white RGBA image whose alpha channel carries the outline. ShapeOf
 * picks a signed distance function for the name, built from Box, Segment and Polygon, and Make
 * samples it at the pixel centres and converts distance to coverage. ShapeOf, IsSliced and Names
 * hold separate lists of names, so a new shape must be added to ShapeOf and Names, and to IsSliced
 * if its corners must not stretch.
 */
#include "engine/platform/SpriteShapes.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace engine {

namespace {

// Signed distances in a -1..1 square, y up: negative inside.
using Distance = std::function<float(float x, float y)>;

// hx and hy are half sizes that already include the corner radius r. With 0.98, 0.98 and 0.5, the
// point (0.98, 0) gives qx 0.5 and qy -0.48, so the result is 0.5 + 0 - 0.5 = 0, on the edge.
float Box(float x, float y, float hx, float hy, float r) {
    const float qx = std::abs(x) - hx + r, qy = std::abs(y) - hy + r;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

// The clamp on t makes points beyond an end measure to that end. The two ends must differ, or the
// division is 0 / 0.
float Segment(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float t  = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

// A convex or star polygon by crossing count, distance by nearest edge.
float Polygon(float x, float y, const std::vector<std::pair<float, float>>& pts) {
    float best   = 1e9f;
    bool  inside = false;
    // j trails i and starts at the last point, which closes the outline.
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const auto [xi, yi] = pts[i];
        const auto [xj, yj] = pts[j];
        best = std::min(best, Segment(x, y, xi, yi, xj, yj));
        // The uneven comparison counts a vertex shared by two edges once, and it skips level
        // edges, so yj - yi is not zero in the division.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside ? -best : best;
}

std::vector<std::pair<float, float>> StarPoints() {
    std::vector<std::pair<float, float>> pts;
    for (int i = 0; i < 10; ++i) {
        // Starts straight up and steps by 36 degrees, alternating tips and notches.
        const float a = std::numbers::pi_v<float> / 2.0f + static_cast<float>(i) * std::numbers::pi_v<float> / 5.0f;
        const float r = i % 2 == 0 ? 0.95f : 0.4f;
        pts.emplace_back(r * std::cos(a), r * std::sin(a) - 0.05f);
    }
    return pts;
}

std::optional<Distance> ShapeOf(std::string_view name) {
    if (name == "Circle" || name == "Knob") return Distance([](float x, float y) { return std::hypot(x, y) - 0.96f; });
    // A band from radius 0.64 to 0.96.
    if (name == "Ring") return Distance([](float x, float y) { return std::abs(std::hypot(x, y) - 0.8f) - 0.16f; });
    if (name == "RoundedRect" || name == "UISprite" || name == "Background")
        return Distance([](float x, float y) { return Box(x, y, 0.98f, 0.98f, 0.5f); });
    if (name == "Triangle") return Distance([](float x, float y) { return Polygon(x, y, {{0.0f, 0.92f}, {0.95f, -0.8f}, {-0.95f, -0.8f}}); });
    if (name == "Diamond") return Distance([](float x, float y) { return Polygon(x, y, {{0, 0.97f}, {0.97f, 0}, {0, -0.97f}, {-0.97f, 0}}); });
    if (name == "Star") return Distance([pts = StarPoints()](float x, float y) { return Polygon(x, y, pts); });
    if (name == "Heart")
        return Distance([](float x, float y) {
            // The minimum of the distances is the union of two circles and a triangle.
            const float l = std::hypot(x + 0.42f, y - 0.35f) - 0.48f, r = std::hypot(x - 0.42f, y - 0.35f) - 0.48f;
            const float v = Polygon(x, y, {{-0.86f, 0.22f}, {0.86f, 0.22f}, {0.0f, -0.92f}});
            return std::min({l, r, v});
        });
    if (name == "Arrow")
        return Distance([](float x, float y) {
            return Polygon(x, y, {{0, 0.95f}, {0.8f, 0.1f}, {0.3f, 0.1f}, {0.3f, -0.95f}, {-0.3f, -0.95f}, {-0.3f, 0.1f}, {-0.8f, 0.1f}});
        });
    if (name == "Cross")
        return Distance([](float x, float y) {
            const float a = Segment(x, y, -0.7f, -0.7f, 0.7f, 0.7f), b = Segment(x, y, -0.7f, 0.7f, 0.7f, -0.7f);
            // Subtracting 0.2 thickens the two lines into strokes with round ends.
            return std::min(a, b) - 0.2f;
        });
    return std::nullopt;
}

} // namespace

std::optional<SpriteShapes::Image> SpriteShapes::Make(std::string_view name) {
    const auto shape = ShapeOf(name);
    if (!shape) return std::nullopt;
    Image img;
    img.Width = img.Height = Size;
    // Colour stays white even where alpha becomes 0, so filtering does not bring in a dark fringe.
    img.Rgba.assign(static_cast<std::size_t>(Size) * Size * 4, 255);
    const float pixel = 2.0f / Size;
    for (int row = 0; row < Size; ++row)
        for (int col = 0; col < Size; ++col) {
            const float x = (col + 0.5f) * pixel - 1.0f, y = 1.0f - (row + 0.5f) * pixel;
            const float d = (*shape)(x, y);
            // Alpha falls from 1 to 0 over one pixel width centred on the edge: d = 0 gives 0.5,
            // stored as 128.
            const float a = std::clamp(0.5f - d / pixel, 0.0f, 1.0f);
            img.Rgba[(static_cast<std::size_t>(row) * Size + col) * 4 + 3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
        }
    return img;
}

bool SpriteShapes::IsSliced(std::string_view name) { return name == "RoundedRect" || name == "UISprite" || name == "Background"; }

std::vector<std::string_view> SpriteShapes::Names() {
    return {"Circle", "Knob", "Ring", "RoundedRect", "UISprite", "Background", "Triangle", "Diamond", "Star", "Heart", "Arrow", "Cross"};
}

} // namespace engine
