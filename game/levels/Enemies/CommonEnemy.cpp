/*
 * Takes hits off the health and limits knock-downs by a time window. OpenWindow zeroes the timer,
 * and Update counts it past cannotFallTime before clearing `_isFall`.
 */
#include "game/levels/Enemies/CommonEnemy.hpp"

#include "engine/core/Time.hpp"
#include "game/levels/Data/GameValues.hpp"

namespace LevelGame::Enemies {

namespace {
constexpr int HeadShotReward = 5;
}

void CommonEnemy::Update() {
    if (!_isFall) return;
    if (cannotFallTime >= timer) timer += engine::Time::deltaTime();
    else _isFall = false;
}

void CommonEnemy::Kill() { Enemy::Kill(); }

void CommonEnemy::OpenWindow() {
    if (_isDead) return;
    timer   = 0.0f;
    _isFall = true;
}

void CommonEnemy::Damage(float damage) {
    if (_isDead) return;
    health -= damage;
    if (health <= 0.0f) Kill();
    else if (_isFall || !_isActive) return;
    KnockDown();
    OpenWindow();
}

void CommonEnemy::HeadShoot(float damage, const engine::Vector3& direction) {
    if (_isDead) return;
    health -= damage;
    if (health <= 0.0f) {
        Data::GameValues::HedshootCurrency += HeadShotReward;
        DieByHeadShot(direction);
    } else if (_isFall || !_isActive) {
        return;
    }
    // A lethal shot gets here even inside the window or while inactive, because DieByHeadShot
    // leaves the state change to this reaction.
    HeadShotReaction();
    OpenWindow();
}

} // namespace LevelGame::Enemies
