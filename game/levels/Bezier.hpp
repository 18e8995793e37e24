// The cubic curve of a jump between two platforms.
#pragma once
#include "engine/math/Vector3.hpp"

namespace LevelGame {

class Bezier {
public:
    Bezier() = delete;

    // t is clamped to [0, 1].
    static engine::Vector3 GetPoint(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3, float t);
    static engine::Vector3 GetFirstDerivative(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3,
                                              float t);
};

} // namespace LevelGame
