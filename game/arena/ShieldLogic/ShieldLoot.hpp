#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace Services::BehavioursProvider {
class IBehaviourProvider;
}

namespace ShieldLogic {

// A shield pick-up: hops part of the way towards the player once it appears, and gives the player
// its shield when the player touches it. Colliders without a shield to show (an enemy walking over
// it) leave it lying.
class ShieldLoot : public engine::Component {
public:
    static constexpr float JumpHeight  = 1.0f;
    static constexpr float JumpSeconds = 1.0f;

private:
    std::string                             _effectTemplate; // prefab path; empty for none
    float                                   _jumpDistance = 0.5f;
    bool                                    _isPickedUp   = false;
    Services::BehavioursProvider::IBehaviourProvider* _behaviourProvider = nullptr;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;

public:
    void SetParts(std::string effectTemplate, float jumpDistance);

    bool IsPickedUp() const { return _isPickedUp; }
};

} // namespace ShieldLogic
