#include "game/arena/EnemyGroup/SpawnArea.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Transform.hpp"

namespace EnemyGroup {

SpawnArea::SpawnArea(float halfWidth, float halfDepth) : _halfWidth(halfWidth), _halfDepth(halfDepth) {
    if (!(halfWidth >= 0.0f && halfDepth >= 0.0f) || !std::isfinite(halfWidth) || !std::isfinite(halfDepth))
        throw std::invalid_argument("A spawn area needs finite sizes of at least zero");
}

engine::Vector3 SpawnArea::Keep(engine::Vector3 point) const {
    const engine::Vector3 center = transform().position();
    point.x = std::clamp(point.x, center.x - _halfWidth, center.x + _halfWidth);
    point.z = std::clamp(point.z, center.z - _halfDepth, center.z + _halfDepth);
    return point;
}

} // namespace EnemyGroup
