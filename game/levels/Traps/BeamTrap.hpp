// The rope that holds an iron beam up: a shot cuts it, the beam falls and the camera shakes as it lands.
#pragma once
#include "engine/routines/Routine.hpp"
#include "game/levels/Traps/Trap.hpp"

namespace engine {
class Collider;
}

namespace LevelGame::Traps {

class BeamTrap : public Trap {
public:
    static constexpr float LandingDelay = 0.7f;

    engine::Ref<engine::Collider> rope;

protected:
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Routine ShakeOnLanding();
};

} // namespace LevelGame::Traps
