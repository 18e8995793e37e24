// The control points of the runner's jump from one platform to the next, shared by the path follower
// and the level checker: the curve rises above the higher end, by one and five units at a third and two
// thirds of the way.
#pragma once
#include <vector>

#include "engine/math/Vector3.hpp"

namespace LevelGame::Player {

inline std::vector<engine::Vector3> JumpControlPoints(const engine::Vector3& c, const engine::Vector3& t) {
    float h1 = 0.0f, h2 = 0.0f;
    if (t.y >= c.y) {
        h1 = t.y + 1.0f;
        h2 = t.y + 5.0f;
    } else {
        h1 = c.y + 5.0f;
        h2 = c.y + 1.0f;
    }
    return {c, engine::Vector3(c.x - 0.33f * (c.x - t.x), h1, c.z - 0.33f * (c.z - t.z)),
            engine::Vector3(c.x - 0.66f * (c.x - t.x), h2, c.z - 0.66f * (c.z - t.z)), t};
}

} // namespace LevelGame::Player
