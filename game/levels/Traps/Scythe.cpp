/*
 * Hands every collision of the blade to KillEnemyOf, with no condition.
 */
#include "game/levels/Traps/Scythe.hpp"

#include "game/levels/Traps/TrapContacts.hpp"

namespace LevelGame::Traps {

void Scythe::OnCollisionEnter(const engine::Collision& collision) { KillEnemyOf(collision); }

} // namespace LevelGame::Traps
