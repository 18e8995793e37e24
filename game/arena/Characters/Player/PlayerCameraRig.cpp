/*
 * Sets the world pose from the parent's position alone, which undoes the parent's turning; without
 * a parent the offset itself is the position.
 */
#include "game/arena/Characters/Player/PlayerCameraRig.hpp"

#include "engine/core/Transform.hpp"

namespace Characters::Player {

void PlayerCameraRig::Follow() {
    engine::Transform& own = transform();
    const engine::Transform* body = own.parent();
    own.SetPositionAndRotation(body ? body->position() + _offset : _offset, _rotation);
}

} // namespace Characters::Player
