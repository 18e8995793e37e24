/*
 * Keeps a cursor into the path's points, which the follower reads to find its target and advances
 * on arrival.
 */
#include "game/levels/MovementPath.hpp"

#include "engine/core/Entity.hpp"

namespace LevelGame {

// Null at the last point or for a lost entity; the follower then stays where it is.
engine::Transform* MovementPath::GetNextPathPoint() const {
    if (PathElements.empty() || _currentPoint + 1 >= static_cast<int>(PathElements.size())) return nullptr;
    engine::Entity* point = PathElements[static_cast<std::size_t>(_currentPoint + 1)].Get();
    return point ? &point->transform() : nullptr;
}

engine::Transform* MovementPath::GetCurrentPathPoint() const {
    if (PathElements.empty()) return nullptr;
    // A cursor past the end falls back to the last point.
    const std::size_t index = static_cast<std::size_t>(_currentPoint) < PathElements.size()
                                  ? static_cast<std::size_t>(_currentPoint)
                                  : PathElements.size() - 1;
    engine::Entity* point = PathElements[index].Get();
    return point ? &point->transform() : nullptr;
}

void MovementPath::NextPoint() {
    ++_currentPoint;
    // With three points this becomes true when the cursor reaches 2.
    if (static_cast<int>(PathElements.size()) == _currentPoint + 1) isLast = true;
}

void MovementPath::UpdatePath(const std::vector<engine::Ref<engine::Entity>>& points) {
    for (const auto& point : points) {
        engine::Entity* entity = point.Get();
        if (!entity) continue;
        // Lost points are dropped, so the stored order has no gaps from them.
        entity->transform().SetParent(&transform());
        PathElements.push_back(point);
    }
}

} // namespace LevelGame
