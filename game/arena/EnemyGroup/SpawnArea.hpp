#pragma once
#include "engine/core/Component.hpp"
#include "engine/math/Vector3.hpp"

namespace EnemyGroup {

// The part of the level where groups may appear, on the ground around its entity's position. A group
// placed beyond the arena's walls could never reach the player, nor be shot, and one beyond the floor
// would fall for ever; either way the run would never end. The spawner asks it where in its ring
// around the player a group may stand.
class SpawnArea : public engine::Component {
    float _halfWidth = 0.0f; // along x
    float _halfDepth = 0.0f; // along z

public:
    SpawnArea(float halfWidth, float halfDepth);

    float halfWidth() const { return _halfWidth; }
    float halfDepth() const { return _halfDepth; }
    // On the ground plan: the height does not count.
    bool Contains(engine::Vector3 point) const;
    // The point itself when it lies inside, else the nearest point inside (its height kept).
    engine::Vector3 Keep(engine::Vector3 point) const;
    // The distances along the flat `direction` from `origin` between which the line runs inside the
    // area, `enter` <= `exit` (negative behind the origin); false when the line misses it.
    bool Span(engine::Vector3 origin, engine::Vector3 direction, float& enter, float& exit) const;
};

} // namespace EnemyGroup
