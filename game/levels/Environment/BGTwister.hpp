// Turns a background piece slowly about the world's forward axis through its own position.
#pragma once
#include "engine/core/Component.hpp"

namespace LevelGame::Environment {

class BGTwister : public engine::Component {
public:
    static constexpr float Speed = 20.0f; // degrees per second

protected:
    void Update() override;
};

} // namespace LevelGame::Environment
