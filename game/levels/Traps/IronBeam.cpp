/*
 * Kills the enemy whose body part the beam touches, after passing the beam's current speed through
 * Kills.
 */
#include "game/levels/Traps/IronBeam.hpp"

#include <cmath>

#include "engine/core/Entity.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsTypes.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/levels/Enemies/EnemyBodyPart.hpp"

namespace LevelGame::Traps {

void IronBeam::Awake() { _rb = GetComponent<engine::Rigidbody>(); }

bool IronBeam::Kills(float speed, int dragCount) {
    const float drag = static_cast<float>(dragCount);
    // False only for a speed below drag by about 0.001 or less: with a drag of 3, 2.9995 gives
    // false, while 0, 2.9 and 3 give true.
    return speed >= drag || std::fabs(speed - drag) > 0.001f;
}

void IronBeam::OnCollisionEnter(const engine::Collision& collision) {
    auto* part = collision.Collider ? collision.Collider->GetComponent<Enemies::EnemyBodyPart>() : nullptr;
    if (!part) return;
    // Without a rigidbody the speed counts as 0.
    const float speed = _rb ? _rb->velocity().magnitude() : 0.0f;
    if (Kills(speed, _dragCount)) part->Kill();
}

} // namespace LevelGame::Traps
