#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "game/arena/Characters/Enemy/BodyPart.hpp"

namespace engine {
class Rigidbody;
}

namespace Characters::Enemy {

class EnemyBodyPartsObserver;

// A detachable limb: once, it hides the limb on the body, lets the loose copy fly off with a tenth of
// the hit's force and switches its own part off.
class EnemyBodyPartRipOff : public engine::Component {
public:
    static constexpr float ForceMultiplier = 0.1f;

private:
    BodyPart                                 _bodyPartType = BodyPart::LeftHand;
    engine::Ref<engine::Entity>              _bodyPart; // the loose limb, inactive until torn off
    std::vector<engine::Ref<engine::Entity>> _bones;
    engine::Ref<engine::Rigidbody>           _bodyPartRigidbody;
    engine::Ref<EnemyBodyPartsObserver>      _bodyPartsObserver;
    bool                                     _isDetached = false;

public:
    void SetParts(BodyPart bodyPartType, engine::Entity& bodyPart, std::vector<engine::Transform*> bones,
                  engine::Rigidbody& bodyPartRigidbody, EnemyBodyPartsObserver& bodyPartsObserver);

    BodyPart        BodyPartType() const { return _bodyPartType; }
    bool            IsDetached() const { return _isDetached; }
    engine::Entity* LooseBodyPart() const { return _bodyPart.Get(); }

    void RipOff(engine::Vector3 force);
};

} // namespace Characters::Enemy
