/*
 * Cuts the rope on a shot by disabling its collider. The disabled collider also serves as the mark
 * that the rope is cut, so later shots are ignored.
 */
#include "game/levels/Traps/BeamTrap.hpp"

#include "engine/physics/Collider.hpp"
#include "game/levels/Traps/TrapContacts.hpp"

namespace LevelGame::Traps {

void BeamTrap::OnCollisionEnter(const engine::Collision& collision) {
    engine::Collider* held = rope.Get();
    if (!held || !held->enabled() || !IsShot(collision)) return;
    held->SetEnabled(false);
    StartRoutine(ShakeOnLanding());
}

engine::Routine BeamTrap::ShakeOnLanding() {
    // The landing is timed from the cut, not detected by contact.
    co_await engine::WaitForSeconds{LandingDelay};
    ShakeCamera();
}

} // namespace LevelGame::Traps
