// A scythe hidden in the floor: set off, it rises out of it and then spins its blade for good.
#pragma once
#include "engine/math/Vector3.hpp"
#include "game/levels/Traps/Trap.hpp"

namespace engine {
class Rigidbody;
}

namespace LevelGame::Traps {

class ScytheTrap : public Trap {
    engine::Ref<engine::Rigidbody> _rb;
    engine::Transform*             _tr = nullptr;
    engine::Vector3                m_EulerAngleVelocity = engine::Vector3(0, 1, 0);

public:
    float                          speed        = 1.0f; // turns of m_EulerAngleVelocity per second
    float                          endPositionY = 1.0f;
    float                          duration     = 0.5f;
    engine::Ref<engine::Rigidbody> scythe; // the blade
    bool                           Activate = false;

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

public:
    void ActivateTrap() override;
};

} // namespace LevelGame::Traps
