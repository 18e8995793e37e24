// The scythe's blade: every enemy it touches dies.
#pragma once
#include "engine/core/Component.hpp"

namespace LevelGame::Traps {

class Scythe : public engine::Component {
protected:
    void OnCollisionEnter(const engine::Collision& collision) override;
};

} // namespace LevelGame::Traps
