// Sets a trap off the first time a shot hits this entity's colliders: how a level lets the player start
// a scythe, a spring or a lone spiked wall.
#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace LevelGame::Traps {

class Trap;

class ShotActivation : public engine::Component {
public:
    engine::Ref<Trap> trap;

private:
    bool _used = false;

protected:
    void OnCollisionEnter(const engine::Collision& collision) override;
};

} // namespace LevelGame::Traps
