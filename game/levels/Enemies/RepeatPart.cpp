/*
 * Pins the transform to another entity's position and rotation on each Update, and leaves it as it
 * last was when that entity is missing.
 */
#include "game/levels/Enemies/RepeatPart.hpp"

#include "engine/core/Entity.hpp"

namespace LevelGame::Enemies {

void RepeatPart::Awake() { _tr = &transform(); }

void RepeatPart::Update() {
    const engine::Entity* followed = part.Get();
    if (!followed) return;
    _tr->SetPositionAndRotation(followed->transform().position(), followed->transform().rotation());
}

} // namespace LevelGame::Enemies
