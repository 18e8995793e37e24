// A spring plate that jumps up when set off, throwing and killing what stands on it; its coil stretches
// with it. It fires once.
#pragma once
#include "engine/tween/AnimationCurve.hpp"
#include "game/levels/Traps/EasedBodyMove.hpp"
#include "game/levels/Traps/Trap.hpp"

namespace engine {
class Rigidbody;
}

namespace LevelGame::Traps {

class SpringTrap : public Trap {
public:
    float                       endPositionY = 0.0f;
    engine::Ref<engine::Entity> spring;
    engine::AnimationCurve      curve;
    float                       duration = 0.7f;

private:
    engine::Ref<engine::Rigidbody> _rb;

public:
    bool reset = false;

private:
    float         _startY     = 0.0f;
    float         _startScale = 0.01f;
    EasedBodyMove _move;

public:
    bool activate = false;

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

public:
    void ActivateTrap() override;
    void ResetPos();

private:
    float Shape(float t) const;
};

} // namespace LevelGame::Traps
