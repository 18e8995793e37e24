/*
 * Passes the first shot that hits this entity on to its trap; with no trap set, the switch stays
 * unused.
 */
#include "game/levels/Traps/ShotActivation.hpp"

#include "game/levels/Traps/Trap.hpp"
#include "game/levels/Traps/TrapContacts.hpp"

namespace LevelGame::Traps {

void ShotActivation::OnCollisionEnter(const engine::Collision& collision) {
    if (_used || !IsShot(collision)) return;
    Trap* target = trap.Get();
    if (!target) return;
    _used = true;
    target->ActivateTrap();
}

} // namespace LevelGame::Traps
