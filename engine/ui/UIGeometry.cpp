/*
 * Turns an image's rect and fill settings into a plain triangle list appended to the caller's
 * vector. BuildImageTriangles first fits the rect to the sprite if asked, then emits a full quad,
 * a cropped quad for the linear fills, or a fan from the centre for the radial one. Positions and
 * texture coordinates are cut by the same fraction, so a partial fill uncovers the sprite instead
 * of squeezing it.
 */
#include "engine/ui/UIGeometry.hpp"

#include <cmath>

#include "engine/math/Mathf.hpp"
#include "engine/ui/Image.hpp"

namespace engine {

namespace {

void Quad(const Rect& r, const Rect& uv, const Color& color, std::vector<UIVertex>& out) {
    const UIVertex a{{r.xMin(), r.yMin()}, {uv.xMin(), uv.yMin()}, color};
    const UIVertex b{{r.xMax(), r.yMin()}, {uv.xMax(), uv.yMin()}, color};
    const UIVertex c{{r.xMax(), r.yMax()}, {uv.xMax(), uv.yMax()}, color};
    const UIVertex d{{r.xMin(), r.yMax()}, {uv.xMin(), uv.yMax()}, color};
    // Two triangles sharing the diagonal a-c, both counter-clockwise with y up.
    out.insert(out.end(), {a, b, c, a, c, d});
}

Rect FitAspect(const Rect& r, const Vector2& spriteSize) {
    // The negated comparisons also catch NaN, so the divisions below get positive sizes only.
    if (!(spriteSize.x > 0.0f && spriteSize.y > 0.0f) || !(r.width > 0.0f && r.height > 0.0f)) return r;
    const float spriteAspect = spriteSize.x / spriteSize.y;
    if (r.width / r.height > spriteAspect) {
        // The rect is too wide, so height decides: a square sprite in a 200x100 rect becomes 100
        // wide, moved right by 50.
        const float w = r.height * spriteAspect;
        return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
    const float h = r.width / spriteAspect;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

// Where a ray from the centre of the square [-1, 1]^2 at `angle` (radians) leaves it.
Vector2 OnSquare(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    // Scales the direction until its larger component reaches 1: 45 degrees gives (1, 1). That
    // component is at least about 0.707, so the division cannot hit zero.
    const float t = 1.0f / Mathf::Max(Mathf::Abs(c), Mathf::Abs(s));
    return {c * t, s * t};
}

// A pie slice of the rect, worked out on the unit square so that it follows the sprite's own space.
void Radial(const Rect& r, const Image& image, const Color& color, std::vector<UIVertex>& out) {
    static constexpr float startAngles[4] = {-90.0f, 0.0f, 90.0f, 180.0f}; // bottom, right, top, left
    // The mask keeps the index within the four entries whatever the origin's value.
    const float start = startAngles[image.fillOrigin() & 3] * Mathf::Deg2Rad;
    const float sweep = image.fillAmount() * 2.0f * Mathf::PI * (image.fillClockwise() ? -1.0f : 1.0f);

    auto vertex = [&](Vector2 square) {
        // One value serves as both texture coordinate and position within the rect, so in a
        // non-square rect the cut stretches along with the sprite.
        const Vector2 uv = (square + Vector2(1, 1)) * 0.5f;
        return UIVertex{{r.x + uv.x * r.width, r.y + uv.y * r.height}, uv, color};
    };
    const UIVertex centre = vertex(Vector2::zero);

    // Boundary points: the start, every square corner passed on the way, the end.
    const float quarter = Mathf::PI * 0.5f;
    const float end     = start + sweep;
    Vector2     previous = OnSquare(start);
    auto        edgeTo   = [&](float angle) {
        const Vector2 next = OnSquare(angle);
        out.insert(out.end(), {centre, vertex(previous), vertex(next)});
        previous = next;
    };
    if (sweep > 0.0f) {
        // Corners lie at 45 + 90k degrees, and this finds the first one past the start. From -90,
        // floor(-1.5) + 1 = -1 gives -45. At a quarter fill the end is 0, so the fan has two
        // triangles, split at that corner; a single one would cut the corner off.
        for (float k = std::floor((start - quarter * 0.5f) / quarter) + 1.0f;; k += 1.0f) {
            const float corner = quarter * 0.5f + k * quarter;
            if (corner >= end) break;
            edgeTo(corner);
        }
    } else {
        // The mirror image for clockwise sweeps: from -90, ceil(-1.5) - 1 = -2 gives the corner at
        // -135.
        for (float k = std::ceil((start - quarter * 0.5f) / quarter) - 1.0f;; k -= 1.0f) {
            const float corner = quarter * 0.5f + k * quarter;
            if (corner <= end) break;
            edgeTo(corner);
        }
    }
    // Closes the slice from the last corner passed, or from the start if there was none.
    edgeTo(end);
}

} // namespace

void BuildImageTriangles(const Image& image, const Rect& screenRect, const Color& color, std::vector<UIVertex>& out) {
    // Fitting comes before filling, so the fraction refers to the sprite as drawn, not to the
    // empty margins.
    const Rect r = image.preserveAspect() ? FitAspect(screenRect, image.sprite().Size) : screenRect;
    const float fill = image.fillAmount();
    // A full radial image takes this path too, which leaves Radial with sweeps shorter than a
    // whole turn.
    if (image.type() != ImageType::Filled || fill >= 1.0f) {
        Quad(r, Rect(0, 0, 1, 1), color, out);
        return;
    }
    if (fill <= 0.0f) return;
    const bool fromEnd = (image.fillOrigin() & 1) == 1; // Right or Top
    switch (image.fillMethod()) {
    case FillMethod::Horizontal: {
        const float w = r.width * fill;
        // A 200-wide rect filled 0.25 from the right gives a part 50 wide starting 150 in, with u
        // running from 0.75 to 1.
        const Rect  part(fromEnd ? r.xMax() - w : r.x, r.y, w, r.height);
        Quad(part, Rect(fromEnd ? 1.0f - fill : 0.0f, 0.0f, fill, 1.0f), color, out);
        break;
    }
    case FillMethod::Vertical: {
        const float h = r.height * fill;
        const Rect  part(r.x, fromEnd ? r.yMax() - h : r.y, r.width, h);
        Quad(part, Rect(0.0f, fromEnd ? 1.0f - fill : 0.0f, 1.0f, fill), color, out);
        break;
    }
    case FillMethod::Radial360: Radial(r, image, color, out); break;
    }
}

} // namespace engine
