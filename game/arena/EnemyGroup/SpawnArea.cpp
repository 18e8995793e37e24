/*
 * Treats the area as a rectangle aligned with the world's x and z axes, whatever the entity's
 * rotation. The half sizes are fixed at construction, while the centre is read on each call, so
 * the area follows its entity. Points on the border count as inside.
 */
#include "game/arena/EnemyGroup/SpawnArea.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "engine/core/Transform.hpp"

namespace EnemyGroup {

SpawnArea::SpawnArea(float halfWidth, float halfDepth) : _halfWidth(halfWidth), _halfDepth(halfDepth) {
    // Infinity would pass the comparison with zero, hence the isfinite checks. Zero itself is
    // allowed and narrows the area to a line or a point.
    if (!(halfWidth >= 0.0f && halfDepth >= 0.0f) || !std::isfinite(halfWidth) || !std::isfinite(halfDepth))
        throw std::invalid_argument("A spawn area needs finite sizes of at least zero");
}

bool SpawnArea::Contains(engine::Vector3 point) const {
    const engine::Vector3 center = transform().position();
    return std::abs(point.x - center.x) <= _halfWidth && std::abs(point.z - center.z) <= _halfDepth;
}

engine::Vector3 SpawnArea::Keep(engine::Vector3 point) const {
    const engine::Vector3 center = transform().position();
    point.x = std::clamp(point.x, center.x - _halfWidth, center.x + _halfWidth);
    point.z = std::clamp(point.z, center.z - _halfDepth, center.z + _halfDepth);
    return point;
}

bool SpawnArea::Span(engine::Vector3 origin, engine::Vector3 direction, float& enter, float& exit) const {
    const engine::Vector3 center = transform().position();
    enter = -std::numeric_limits<float>::infinity();
    exit  = std::numeric_limits<float>::infinity();
    const float starts[2] = {origin.x - center.x, origin.z - center.z};
    const float steps[2]  = {direction.x, direction.z};
    const float halves[2] = {_halfWidth, _halfDepth};
    // Each axis bounds the line to one stretch, and the overlap of both is the answer. From the
    // centre along (1, 0, 0) with halves 10 and 5, x gives -10 to 10 and z sets no bound.
    for (int axis = 0; axis < 2; ++axis) {
        // A line this close to parallel never usefully crosses these two borders, and dividing by
        // a zero step must be avoided; only its start decides.
        if (std::abs(steps[axis]) < 1e-7f) {
            if (std::abs(starts[axis]) > halves[axis]) return false;
            continue;
        }
        float near = (-halves[axis] - starts[axis]) / steps[axis];
        float far  = (halves[axis] - starts[axis]) / steps[axis];
        // A negative step meets the upper border first, which leaves the two distances in reverse
        // order.
        if (near > far) std::swap(near, far);
        enter = std::max(enter, near);
        exit  = std::min(exit, far);
    }
    return enter <= exit;
}

} // namespace EnemyGroup
