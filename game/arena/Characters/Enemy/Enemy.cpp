/*
 * Answers targeting's questions about one enemy and passes its death on to whoever listens to
 * OnDisabled. SetParts fills the references; the death subscription then lasts from OnEnable until
 * OnDisable or the death itself. Where a centre or target point is missing, the position falls
 * back to a coarser one.
 */
#include "game/arena/Characters/Enemy/Enemy.hpp"

#include "engine/core/Random.hpp"
#include "game/arena/Characters/Enemy/EnemyDeath.hpp"
#include "game/arena/Characters/Enemy/EnemyHealth.hpp"

namespace Characters::Enemy {

void Enemy::SetParts(std::vector<engine::Transform*> targetPoints, engine::Transform& centerPoint, EnemyDeath& enemyDeath,
                     EnemyHealth& enemyHealth) {
    // Wired while the prefab is built, before OnEnable subscribes.
    _targetPoints.clear();
    for (engine::Transform* point : targetPoints) _targetPoints.emplace_back(&point->entity());
    _centerPoint.Reset(&centerPoint.entity());
    _enemyDeath.Reset(&enemyDeath);
    _enemyHealth.Reset(&enemyHealth);
}

void Enemy::OnEnable() {
    if (EnemyDeath* death = _enemyDeath.Get()) death->OnHappened.Subscribe(this, &Enemy::OnDeath);
}

void Enemy::OnDisable() {
    if (EnemyDeath* death = _enemyDeath.Get()) death->OnHappened.Unsubscribe(this, &Enemy::OnDeath);
}

engine::Vector3 Enemy::Position() const {
    const engine::Entity* center = _centerPoint.Get();
    return center ? center->transform().position() : transform().position();
}

engine::Vector3 Enemy::BodyPartPosition() const {
    if (_targetPoints.empty()) return Position();
    // The result indexes the list unchecked, so the upper bound must be exclusive: three points
    // give 0, 1 or 2.
    const int index = engine::Random::Range(0, static_cast<int>(_targetPoints.size()));
    const engine::Entity* point = _targetPoints[static_cast<std::size_t>(index)].Get();
    return point ? point->transform().position() : Position();
}

void Enemy::OnDeath() {
    if (EnemyDeath* death = _enemyDeath.Get()) death->OnHappened.Unsubscribe(this, &Enemy::OnDeath);
    // Cleared before the raise, so a listener that asks IsActive already gets false.
    _isActive = false;
    if (_onDisabled.HasListeners()) _onDisabled.Raise(this);
}

} // namespace Characters::Enemy
