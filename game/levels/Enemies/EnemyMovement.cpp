/*
 * Chases the player by recomputing the goal on every move, then turns the reference body and steps
 * the root. Chase fills the target, direction and offset that Move and ResetRotation read, and
 * both return the last direction when there is no player. The tick works apart from the walking
 * and only watches for a fall.
 */
#include "game/levels/Enemies/EnemyMovement.hpp"

#include <algorithm>

#include "engine/core/Entity.hpp"
#include "engine/core/Time.hpp"
#include "engine/math/Quaternion.hpp"
#include "game/levels/Enemies/Enemy.hpp"
#include "game/levels/GameEvents.hpp"
#include "game/levels/Managers/GameManager.hpp"
#include "game/levels/Player/Player.hpp"

namespace LevelGame::Enemies {

void EnemyMovement::Awake() {
    CustomTickBehaviour::Awake();
    _tr    = &transform();
    _enemy = GetComponent<Enemy>();
}

void EnemyMovement::Start() { _startYPosition = _tr->position().y; }

engine::Transform& EnemyMovement::Reference() const {
    if (engine::Entity* reference = EnemyPosition.Get()) return reference->transform();
    return *_tr;
}

bool EnemyMovement::Chase() {
    Managers::GameManager* manager = Managers::GameManager::Instance();
    engine::Entity*        player  = manager && manager->Player ? &manager->Player->entity() : nullptr;
    if (!player) return false;
    const engine::Vector3  playerPosition = player->transform().position();
    const engine::Vector3  root           = _tr->position();
    const engine::Vector3  reference      = Reference().position();
    _targetPosition = engine::Vector3(playerPosition.x, root.y, playerPosition.z);
    _direction      = _targetPosition - reference;
    // Makes the reference, not the root, arrive at the player: with the root at x 0, the reference
    // at 1 and the player at 5, the root heads for 4.
    _offset         = engine::Vector3(root.x - reference.x, 0.0f, root.z - reference.z);
    return true;
}

void EnemyMovement::Update() {
    if (_isMove) Move();
}

engine::Vector3 EnemyMovement::Move() {
    if (!Chase()) return _direction;
    engine::Transform& reference = Reference();
    if (_direction.sqrMagnitude() > 1e-8f) {
        // At rate 3 and a frame of 0.1 seconds the turn covers 0.3 of the way; the cap keeps a
        // long frame from going past the target.
        const float t = std::min(1.0f, rotationSpeed * engine::Time::deltaTime());
        reference.SetRotation(engine::Quaternion::Lerp(reference.rotation(), engine::Quaternion::LookRotation(_direction), t));
    }
    _tr->SetPosition(engine::Vector3::MoveTowards(_tr->position(), _targetPosition + _offset, speed * engine::Time::deltaTime()));
    const Enemy* enemy = _enemy.Get();
    // The distance is the one measured before this frame's step. The flag also holds after a later
    // Run, so the failure is never raised twice.
    if (_direction.magnitude() < FailDistance && enemy && !enemy->IsDead() && !_failRaised) {
        _failRaised = true;
        _isMove     = false;
        GameEvents::Fail.Raise();
    }
    return _direction;
}

engine::Vector3 EnemyMovement::ResetRotation() {
    if (!Chase()) return _direction;
    if (_direction.sqrMagnitude() > 1e-8f) Reference().SetRotation(engine::Quaternion::LookRotation(_direction));
    return _direction;
}

void EnemyMovement::Dead() {
    _isMove = false;
    StopAllRoutines();
    _customUpdateCor = {};
}

void EnemyMovement::DoCustomUpdate() {
    // With a start height of 5 the enemy dies below 4, not at 4 itself. Later ticks may call Kill
    // again, which returns at once for a dead enemy.
    if (Reference().position().y >= _startYPosition - _deathDistanceY) return;
    if (Enemy* enemy = _enemy.Get()) enemy->Kill();
}

} // namespace LevelGame::Enemies
