/*
 * Switches a lamp's renderer off and on in an endless routine begun at Start.
 */
#include "game/levels/Environment/BlinkingObject.hpp"

namespace LevelGame::Environment {

void BlinkingObject::Start() { StartRoutine(Blink()); }

engine::Routine BlinkingObject::Blink() {
    while (true) {
        co_await engine::WaitForSeconds{ShownTime};
        if (engine::MeshRenderer* lamp = spriteRen.Get()) lamp->SetEnabled(false);
        co_await engine::WaitForSeconds{HiddenTime};
        // Fetched again after the wait, because the lamp may have gone in the meantime; the loop
        // then just runs on.
        if (engine::MeshRenderer* lamp = spriteRen.Get()) lamp->SetEnabled(true);
    }
}

} // namespace LevelGame::Environment
