#pragma once

#include "engine/math/Vector3.hpp"

namespace engine {

// A half-line for picking and physics queries. The constructor normalises the direction; keep it
// unit length if you assign it directly.
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward;

    constexpr Ray() = default;
    Ray(Vector3 origin, Vector3 direction) : origin(origin), direction(direction.normalized()) {}

    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
