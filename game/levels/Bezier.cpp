/*
 * Blends four control points into a position on a cubic curve and into the rate of change there,
 * with t held to 0..1 so that results stay on the stretch from p0 to p3.
 */
#include "game/levels/Bezier.hpp"

#include "engine/math/Mathf.hpp"

namespace LevelGame {

using engine::Vector3;

Vector3 Bezier::GetPoint(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    t                   = engine::Mathf::Clamp01(t);
    const float oneMinusT = 1.0f - t;
    // The four weights add up to 1; at t 0.5 they are 0.125, 0.375, 0.375 and 0.125.
    return oneMinusT * oneMinusT * oneMinusT * p0 + 3.0f * oneMinusT * oneMinusT * t * p1 +
           3.0f * oneMinusT * t * t * p2 + t * t * t * p3;
}

// Not normalized: at t 0 it is three times p1 - p0, at t 1 three times p3 - p2.
Vector3 Bezier::GetFirstDerivative(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    t                   = engine::Mathf::Clamp01(t);
    const float oneMinusT = 1.0f - t;
    return 3.0f * oneMinusT * oneMinusT * (p1 - p0) + 6.0f * oneMinusT * t * (p2 - p1) + 3.0f * t * t * (p3 - p2);
}

} // namespace LevelGame
