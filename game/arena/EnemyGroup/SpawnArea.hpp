#pragma once
#include "engine/core/Component.hpp"
#include "engine/math/Vector3.hpp"

namespace EnemyGroup {

// The part of the level where groups may appear, on the ground around its entity's position. The
// spawner draws its point in the fan in front of the player and then moves it inside this area: a
// group drawn beyond the arena's walls could never reach the player, nor be shot, and one drawn
// beyond the floor would fall for ever; either way the run would never end.
class SpawnArea : public engine::Component {
    float _halfWidth = 0.0f; // along x
    float _halfDepth = 0.0f; // along z

public:
    SpawnArea(float halfWidth, float halfDepth);

    float halfWidth() const { return _halfWidth; }
    float halfDepth() const { return _halfDepth; }
    // The point itself when it lies inside, else the nearest point inside (its height kept).
    engine::Vector3 Keep(engine::Vector3 point) const;
};

} // namespace EnemyGroup
