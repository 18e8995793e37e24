/*
 * Routes a hit on one collider to the enemy that owns it, and from there to the limb it belongs
 * to. Init must have linked the owner, or hits and kills are ignored.
 */
#include "game/levels/Enemies/EnemyBodyPart.hpp"

#include "engine/core/Entity.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/levels/Enemies/BodyPartsRipOff.hpp"
#include "game/levels/Enemies/Enemy.hpp"

namespace LevelGame::Enemies {

// Reads canRiped and smallPart once, so both must be set before this runs; otherwise Hit finds no
// limb to tear off.
void EnemyBodyPart::Awake() {
    if (!canRiped) return;
    if (!smallPart) {
        _bodyParts = GetComponent<BodyPartsRipOff>();
        return;
    }
    if (engine::Transform* parent = transform().parent())
        _bodyParts = parent->entity().GetComponentInParent<BodyPartsRipOff>();
}

void EnemyBodyPart::Init(Enemy& enemyParent) {
    enemy   = enemyParent;
    rb      = GetComponent<engine::Rigidbody>();
    _isHead = entity().name().find("Head") != std::string::npos;
}

void EnemyBodyPart::Hit(float damage, const engine::Vector3& direction, float /*power*/) {
    Enemy* owner = enemy.Get();
    if (!owner) return;
    if (_isHead) {
        // Damage of 5 arrives as 10, enough to kill an enemy at the default health.
        owner->HeadShoot(damage * 2.0f, direction);
        return;
    }
    owner->Damage(damage);
    if (!canRiped) return;
    // Reached after the damage, so the limb is asked to come off even when this hit killed the
    // owner.
    if (BodyPartsRipOff* limb = _bodyParts.Get()) limb->RipOff(direction, 0.0f);
}

void EnemyBodyPart::Kill() {
    if (Enemy* owner = enemy.Get()) owner->Kill();
}

void EnemyBodyPart::PushEnemy(const engine::Vector3& direction, float power) {
    const Enemy* owner = enemy.Get();
    if (_isHead && owner && !owner->IsDead()) return;
    engine::Rigidbody* body = rb.Get();
    if (!body || !body->isInWorld()) return;
    body->AddForce(direction * power, engine::ForceMode::Impulse);
}

} // namespace LevelGame::Enemies
