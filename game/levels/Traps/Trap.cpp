/*
 * The base activation only latches the flag; it moves nothing itself.
 */
#include "game/levels/Traps/Trap.hpp"

namespace LevelGame::Traps {

void Trap::ActivateTrap() {
    if (!_activate) _activate = true;
}

} // namespace LevelGame::Traps
