// One platform's run: the points the player runs through, in order, from where it stands to where it
// jumps off. The portals of a cluster's last level extend the last platform's path at run time.
#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace LevelGame {

class MovementPath : public engine::Component {
public:
    enum class PathTypes : int { Linear = 0 };

    std::vector<engine::Ref<engine::Entity>> PathElements; // the points in run order
    bool                                     isLast = false; // the runner has reached the last point

private:
    int _currentPoint = 0;

public:
    int CurrentPoint() const { return _currentPoint; }

    engine::Transform* GetNextPathPoint() const;
    engine::Transform* GetCurrentPathPoint() const;
    void               NextPoint();
    // Re-parents each point under the path and appends it.
    void               UpdatePath(const std::vector<engine::Ref<engine::Entity>>& points);
};

} // namespace LevelGame
