#pragma once
#include "engine/core/Component.hpp"

namespace engine {
class Entity;
}

namespace ShieldLogic {

// Kills whatever body part bumps into the shield and throws it back against its own facing. It works
// as a solid collider or as a trigger volume, so that it reaches body parts however they are driven.
class ShieldDamager : public engine::Component {
    float _pushForce = 10.0f;

protected:
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

public:
    void SetParts(float pushForce) { _pushForce = pushForce; }

private:
    void Strike(engine::Entity& other) const;
};

} // namespace ShieldLogic
