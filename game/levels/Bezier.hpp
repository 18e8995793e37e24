// The cubic curve of a jump between two platforms. Inline, so the level checker needs no game code.
#pragma once
#include "engine/math/Mathf.hpp"
#include "engine/math/Vector3.hpp"

namespace LevelGame {

class Bezier {
public:
    Bezier() = delete;

    // t is clamped to [0, 1].
    static engine::Vector3 GetPoint(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3, float t) {
        t             = engine::Mathf::Clamp01(t);
        const float u = 1.0f - t;
        return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
    }
    static engine::Vector3 GetFirstDerivative(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3,
                                              float t) {
        t             = engine::Mathf::Clamp01(t);
        const float u = 1.0f - t;
        return 3.0f * u * u * (p1 - p0) + 6.0f * u * t * (p2 - p1) + 3.0f * t * t * (p3 - p2);
    }
};

} // namespace LevelGame
