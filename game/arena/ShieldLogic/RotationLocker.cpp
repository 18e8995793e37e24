/*
 * Writes identity on enabling, so the rotation is right before the first late update, and again in
 * each late update.
 */
#include "game/arena/ShieldLogic/RotationLocker.hpp"

#include "engine/core/Transform.hpp"
#include "engine/math/Quaternion.hpp"

namespace ShieldLogic {

void RotationLocker::OnEnable() { transform().SetRotation(engine::Quaternion::identity); }

void RotationLocker::LateUpdate() { transform().SetRotation(engine::Quaternion::identity); }

} // namespace ShieldLogic
