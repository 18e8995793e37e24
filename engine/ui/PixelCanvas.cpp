/*
 * Rasterises antialiased shapes into a grid of float colours with straight, not premultiplied,
 * alpha. The shape methods build point loops and pass them to FillLoops, which measures how much
 * of each pixel is covered and lets Blend lay the colour over what is there. Later shapes
 * therefore cover earlier ones, and Outline works on everything drawn before it is called.
 * ToPixels finally converts the result to the bytes a generated sprite is registered with.
 */
#include "engine/ui/PixelCanvas.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {
constexpr int   Samples     = 4; // sub-rows per pixel row, for the vertical edge coverage
constexpr float Pi         = 3.14159265f;
// Straight pieces in each quarter circle of a rounded corner.
constexpr int   ArcSegments = 10;

} // namespace

PixelCanvas::PixelCanvas(int width, int height) : _width(width), _height(height) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("A pixel canvas needs a positive size");
    _pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Color::clear);
}

// Lays the colour over the pixel, with coverage scaling its alpha. Dividing by the resulting alpha
// keeps colours straight: white at half coverage on a clear pixel stays white with alpha 0.5. The
// position must lie inside the canvas, as it is not checked here.
void PixelCanvas::Blend(int x, int y, Color color, float coverage) {
    Color&      dst = _pixels[static_cast<std::size_t>(y * _width + x)];
    const float a   = color.a * coverage;
    const float out = a + dst.a * (1.0f - a);
    // Nothing visible results, and mix would divide by zero.
    if (out <= 0.0f) return;
    const auto mix = [&](float s, float d) { return (s * a + d * dst.a * (1.0f - a)) / out; };
    dst            = Color(mix(color.r, dst.r), mix(color.g, dst.g), mix(color.b, dst.b), out);
}

void PixelCanvas::FillPolygon(const std::vector<Vector2>& points, Color color) { FillLoops({points}, color); }

// Fills by the even-odd rule over all loops together, so a loop inside another cuts a hole
// whichever way either one runs.
void PixelCanvas::FillLoops(const std::vector<std::vector<Vector2>>& loops, Color color) {
    float minY = static_cast<float>(_height), maxY = 0.0f;
    for (const auto& loop : loops)
        for (const Vector2& p : loop) minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    // Only rows that the shape touches are scanned. Without any points, minY stays at the height
    // and maxY at 0, so the loop does not run.
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(_height - 1, static_cast<int>(std::ceil(maxY)));
    std::vector<float> coverage(static_cast<std::size_t>(_width) + 1);
    std::vector<float> crossings;
    for (int y = y0; y <= y1; ++y) {
        std::fill(coverage.begin(), coverage.end(), 0.0f);
        bool any = false;
        // Sub-rows give the vertical coverage; spans are exact horizontally.
        for (int sub = 0; sub < Samples; ++sub) {
            // Samples at the middle of each sub-row: 0.125, 0.375, 0.625 and 0.875 below the
            // pixel's top.
            const float sy = static_cast<float>(y) + (static_cast<float>(sub) + 0.5f) / Samples;
            crossings.clear();
            for (const auto& points : loops) {
                if (points.size() < 3) continue;
                for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                    const Vector2& a = points[i];
                    const Vector2& b = points[j];
                    // Counting one end as inclusive and the other as exclusive makes a vertex
                    // shared by two edges count correctly. Horizontal edges never pass the test,
                    // so the divisor is not zero.
                    if ((a.y > sy) != (b.y > sy)) crossings.push_back((b.x - a.x) * (sy - a.y) / (b.y - a.y) + a.x);
                }
            }
            std::sort(crossings.begin(), crossings.end());
            // Sorted crossings pair up as entry and exit; a line through the middle of a ring has
            // four, giving two spans with the hole between.
            for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
                const float left  = std::clamp(crossings[k], 0.0f, static_cast<float>(_width));
                const float right = std::clamp(crossings[k + 1], 0.0f, static_cast<float>(_width));
                for (int x = static_cast<int>(left); x < _width && static_cast<float>(x) < right; ++x) {
                    // A span from 2.25 to 4.5 covers 0.75 of pixel 2, all of pixel 3 and half of
                    // pixel 4; each sub-row adds a quarter of that.
                    const float covered = std::min(right, static_cast<float>(x + 1)) - std::max(left, static_cast<float>(x));
                    if (covered > 0.0f) coverage[static_cast<std::size_t>(x)] += covered / Samples, any = true;
                }
            }
        }
        if (!any) continue;
        // Blends once per pixel with the summed coverage; blending each sub-row separately would
        // give a full pixel less than the full alpha.
        for (int x = 0; x < _width; ++x)
            if (coverage[static_cast<std::size_t>(x)] > 0.0f) Blend(x, y, color, std::min(1.0f, coverage[static_cast<std::size_t>(x)]));
    }
}

void PixelCanvas::FillRect(float x, float y, float width, float height, Color color) {
    FillPolygon({{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}}, color);
}

void PixelCanvas::FillRoundedRect(float x, float y, float width, float height, float radius, Color color) {
    // A larger radius would make the corner arcs overlap; at the limit the shorter sides become
    // half circles.
    radius = std::clamp(radius, 0.0f, std::min(width, height) * 0.5f);
    std::vector<Vector2> points;
    // Top right, bottom right, bottom left, top left: the order in which the angle below sweeps,
    // since y points down.
    const Vector2 centres[4] = {{x + width - radius, y + radius}, {x + width - radius, y + height - radius},
                                {x + radius, y + height - radius}, {x + radius, y + radius}};
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= ArcSegments; ++i) {
            // Each corner covers its own 90 degrees starting from straight up; corner 1 at step 5
            // gives 45 degrees, towards the bottom right. The straight sides come from joining one
            // arc's end to the next one's start.
            const float angle = (-90.0f + 90.0f * (static_cast<float>(corner) + static_cast<float>(i) / ArcSegments)) * Pi / 180.0f;
            points.emplace_back(centres[corner].x + radius * std::cos(angle), centres[corner].y + radius * std::sin(angle));
        }
    FillPolygon(points, color);
}

namespace {
std::vector<Vector2> CirclePoints(Vector2 centre, float radius) {
    std::vector<Vector2> points;
    // Larger circles get more segments, which keeps their edges about six pixels long; small ones
    // never drop below 16.
    const int            segments = std::max(16, static_cast<int>(radius));
    for (int i = 0; i < segments; ++i) {
        const float angle = 2.0f * Pi * static_cast<float>(i) / static_cast<float>(segments);
        points.emplace_back(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle));
    }
    return points;
}
} // namespace

void PixelCanvas::FillCircle(Vector2 centre, float radius, Color color) { FillPolygon(CirclePoints(centre, radius), color); }

void PixelCanvas::FillRing(Vector2 centre, float outerRadius, float innerRadius, Color color) {
    FillLoops({CirclePoints(centre, outerRadius), CirclePoints(centre, innerRadius)}, color);
}

// Draws a band around the existing shapes and behind them. Each pixel takes the strongest nearby
// alpha, weighted by distance, and the old picture is then laid back over the band.
void PixelCanvas::Outline(Color color, float thickness) {
    const int reach = static_cast<int>(std::ceil(thickness));
    struct Tap {
        int   Dx, Dy;
        float Weight;
    };
    std::vector<Tap> taps;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            // Full weight inside the thickness, fading over one pixel at the rim: for thickness 2,
            // a distance of 1 weighs 1 and a distance of 2 weighs 0.5.
            const float weight = std::clamp(thickness + 0.5f - std::sqrt(static_cast<float>(dx * dx + dy * dy)), 0.0f, 1.0f);
            if (weight > 0.0f) taps.push_back({dx, dy, weight});
        }
    // Anything within a square of the reach, found with two one-axis passes: most pixels lie far from every
    // shape, and this spares them the walk over the disc.
    std::vector<std::uint8_t> rows(_pixels.size(), 0), near(_pixels.size(), 0);
    const auto index = [&](int x, int y) { return static_cast<std::size_t>(y * _width + x); };
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x)
            if (_pixels[index(x, y)].a > 0.0f)
                for (int dx = std::max(0, x - reach); dx <= std::min(_width - 1, x + reach); ++dx) rows[index(dx, y)] = 1;
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x)
            if (rows[index(x, y)])
                for (int dy = std::max(0, y - reach); dy <= std::min(_height - 1, y + reach); ++dy) near[index(x, dy)] = 1;

    // The band is finished before any pixel changes, because each one reads its neighbours'
    // original alpha.
    std::vector<float> band(_pixels.size(), 0.0f);
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) {
            // An opaque pixel hides its band, and one far from every shape has none.
            if (!near[index(x, y)] || _pixels[index(x, y)].a >= 1.0f) continue;
            float strongest = 0.0f;
            for (const Tap& tap : taps) {
                const int nx = x + tap.Dx, ny = y + tap.Dy;
                if (nx < 0 || ny < 0 || nx >= _width || ny >= _height) continue;
                // The maximum, not a sum, so several neighbours together do not darken the soft
                // rim.
                strongest = std::max(strongest, At(nx, ny).a * tap.Weight);
                if (strongest >= 1.0f) break;
            }
            band[static_cast<std::size_t>(y * _width + x)] = strongest;
        }
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) {
            const std::size_t i   = static_cast<std::size_t>(y * _width + x);
            const Color       top = _pixels[i];
            // Cleared first so that the band goes underneath. An opaque pixel has band 0 and comes
            // back unchanged, while a half transparent one lets the band show through.
            _pixels[i]            = Color::clear;
            Blend(x, y, color, band[i]);
            Blend(x, y, top, 1.0f);
        }
}

SpritePixels PixelCanvas::ToPixels() const {
    SpritePixels out;
    out.Width  = _width;
    out.Height = _height;
    out.Rgba.reserve(_pixels.size() * 4);
    // Clamps before scaling so the value fits a byte, and rounds to the nearest: 0.5 becomes 128.
    const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (const Color& c : _pixels) out.Rgba.insert(out.Rgba.end(), {byte(c.r), byte(c.g), byte(c.b), byte(c.a)});
    return out;
}

} // namespace engine
