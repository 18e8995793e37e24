#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/arena/Characters/Enemy/BodyPart.hpp"

namespace Characters::Enemy {

class EnemyAnimator;

// Picks the gait from the legs left: hopping on the one remaining, crawling with none.
class EnemyBodyPartsObserver : public engine::Component {
    engine::Ref<EnemyAnimator> _animator;
    bool                       _isWithoutLeftLeg  = false;
    bool                       _isWithoutRightLeg = false;

public:
    void SetAnimator(EnemyAnimator& animator);

    void PartDetached(BodyPart bodyPart);
};

} // namespace Characters::Enemy
