#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace EnemyGroup {

class Group;

// Scales the health of every enemy of its group: base x (1 + coefficient).
class GroupHealthMultiplier : public engine::Component {
    engine::Ref<Group> _group;

public:
    void SetGroup(Group& group);

    void Construct(float healthCoefficient) { UpdateEnemyHealth(healthCoefficient); }
    void UpdateEnemyHealth(float healthCoefficient);
};

} // namespace EnemyGroup
