/*
 * Stores a box as centre and half-size and derives its corners on demand. Contains, Intersects and
 * ClosestPoint work on those corners, one axis at a time. Growing to take in a point or another
 * box goes through SetMinMax, which turns two corners back into centre and half-size.
 */
#pragma once

#include "engine/math/Vector3.hpp"

namespace engine {

// An axis-aligned box (centre and half-size), for culling and spatial checks. Faces count as inside.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // Takes the full size, as in Unity.
    constexpr Bounds(Vector3 center, Vector3 size) : center(center), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    constexpr void SetMinMax(Vector3 min, Vector3 max) {
        // Extents come first because the centre is built from them: corners 2 and 6 give extents 2
        // and centre 4. If min is above max on an axis, that extent is negative and Contains
        // rejects every point.
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    constexpr bool Contains(Vector3 p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    constexpr bool Intersects(const Bounds& o) const {
        const Vector3 lo = min(), hi = max(), oLo = o.min(), oHi = o.max();
        // The boxes meet when their ranges overlap on all three axes at once.
        return lo.x <= oHi.x && hi.x >= oLo.x && lo.y <= oHi.y && hi.y >= oLo.y && lo.z <= oHi.z && hi.z >= oLo.z;
    }
    // Clamps the point into the box, so a point inside comes back unchanged and its SqrDistance is
    // 0.
    constexpr Vector3 ClosestPoint(Vector3 p) const { return Vector3::Min(Vector3::Max(p, min()), max()); }
    constexpr float SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }

    constexpr void Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
    constexpr void Encapsulate(const Bounds& o) {
        // Two opposite corners are enough because the other box is aligned to the same axes.
        Encapsulate(o.center - o.extents);
        Encapsulate(o.center + o.extents);
    }
    // Grows the size (not the extents) by `amount` on every axis.
    constexpr void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    constexpr void Expand(Vector3 amount) { extents += amount * 0.5f; }

    friend constexpr bool operator==(const Bounds& a, const Bounds& b) {
        return a.center == b.center && a.extents == b.extents;
    }
    friend constexpr bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }
};

}  // namespace engine
