// Spins a portal's ring about the world's back axis through its own position.
#pragma once
#include "engine/core/Component.hpp"

namespace LevelGame::Environment {

class PortalRotate : public engine::Component {
public:
    float speed = 10.0f; // degrees per second

private:
    engine::Transform* _tr = nullptr;

protected:
    void Awake() override;
    void Update() override;
};

} // namespace LevelGame::Environment
