/*
 * Passes one hit on to the health, the puppet, the rigidbody and the limb's tear-off, in that
 * order. Each is skipped when its reference is empty, so a part with no tear-off still takes
 * damage and the push.
 */
#include "game/arena/Characters/Enemy/EnemyBodyPart.hpp"

#include "engine/physics/Puppet.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/arena/Characters/Enemy/EnemyBodyPartRipOff.hpp"
#include "game/arena/Characters/Enemy/EnemyHealth.hpp"

namespace Characters::Enemy {

void EnemyBodyPart::SetParts(EnemyHealth& health, engine::Rigidbody& rigidbody, EnemyBodyPartRipOff* ripOff) {
    _health.Reset(&health);
    _rigidbody.Reset(&rigidbody);
    _enemyBodyPartRipOff.Reset(ripOff);
}

void EnemyBodyPart::SetPuppet(engine::Puppet& puppet) { _puppet.Reset(&puppet); }

// Damage first: a fatal hit runs the death before the push and the tear.
void EnemyBodyPart::Hit(float damage, engine::Vector3 force) {
    if (EnemyHealth* health = _health.Get()) health->TakeDamage(damage);
    if (engine::Puppet* puppet = _puppet.Get()) puppet->Disturb();
    if (engine::Rigidbody* body = _rigidbody.Get()) body->AddForce(force, engine::ForceMode::Impulse);
    // RipOff switches its own entity off, so it comes last; it is called on every hit and ignores
    // repeats itself.
    if (EnemyBodyPartRipOff* ripOff = _enemyBodyPartRipOff.Get()) ripOff->RipOff(force);
}

} // namespace Characters::Enemy
