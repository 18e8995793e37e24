#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/routines/Routine.hpp"
#include "game/arena/Characters/Enemy/EnemyDeath.hpp"

namespace EnemyGroup {

class Group;

// Takes a group's root, and with it the hidden bodies of its enemies, out of the scene once its last
// enemy has died and has been hidden. Without it every group of a long run would stay behind.
class SpentGroupRemoval : public engine::Component {
    engine::Ref<Group> _group;
    bool               _isSubscribed = false;

public:
    // The last body is hidden this long after the last death; the root goes a little later.
    static constexpr float RemovalSeconds = Characters::Enemy::EnemyDeath::HideBodySeconds + 0.5f;

protected:
    void Start() override;
    void OnDestroy() override;

public:
    void SetGroup(Group& group) { _group.Reset(&group); }

private:
    void            OnGroupDeactivated(Group* group);
    engine::Routine RemoveAfterDelay();
};

} // namespace EnemyGroup
