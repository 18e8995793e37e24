#pragma once
#include "engine/core/Component.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"

namespace Characters::Player {

// Keeps the follow camera at a fixed world offset and rotation from the character it is a child of.
// The body turns towards its targets; the joystick's frame, taken from this camera, must not.
class PlayerCameraRig : public engine::Component {
    engine::Vector3    _offset   = engine::Vector3(0.0f, 14.0f, -9.0f);
    engine::Quaternion _rotation = engine::Quaternion::identity;

protected:
    void Awake() override { Follow(); }
    void LateUpdate() override { Follow(); }

public:
    void SetOffset(const engine::Vector3& offset) { _offset = offset; }
    void SetRotation(const engine::Quaternion& rotation) { _rotation = rotation; }

    // Puts the rig where it belongs now (also when the character has just been moved).
    void Follow();
};

} // namespace Characters::Player
