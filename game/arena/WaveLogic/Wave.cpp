/*
 * Starts the movement of a set of enemies when the player enters a trigger volume. Start
 * subscribes to the observer, and the first collider whose entity has a PlayerMovement wakes the
 * enemies and ends the subscription. SetParts has to come before Start, which does nothing without
 * an observer.
 */
#include "game/arena/WaveLogic/Wave.hpp"

#include "engine/physics/Collider.hpp"
#include "game/arena/Characters/Enemy/EnemyMovement.hpp"
#include "game/arena/Characters/Player/PlayerMovement.hpp"
#include "game/arena/Characters/TriggerObserver.hpp"

namespace WaveLogic {

void Wave::SetParts(std::vector<Characters::Enemy::EnemyMovement*> enemyMovements,
                    Characters::TriggerObserver& triggerObserver) {
    _enemyMovements.clear();
    for (Characters::Enemy::EnemyMovement* movement : enemyMovements) _enemyMovements.emplace_back(movement);
    _triggerObserver.Reset(&triggerObserver);
}

void Wave::Start() {
    Characters::TriggerObserver* observer = _triggerObserver.Get();
    if (!observer) return;
    observer->TriggerEnter.Subscribe(this, &Wave::TriggerEnter);
    _isSubscribed = true;
}

void Wave::OnDestroy() { Unsubscribe(); }

void Wave::TriggerEnter(engine::Collider& other) {
    if (!other.entity().GetComponent<Characters::Player::PlayerMovement>()) return;
    // An enemy that no longer exists is skipped and the others still start.
    for (const auto& each : _enemyMovements)
        if (Characters::Enemy::EnemyMovement* movement = each.Get()) movement->StartMovement();
    Unsubscribe();
}

// The flag makes a repeated call do nothing, as when OnDestroy follows a wave already triggered.
void Wave::Unsubscribe() {
    if (!_isSubscribed) return;
    _isSubscribed = false;
    if (Characters::TriggerObserver* observer = _triggerObserver.Get()) observer->TriggerEnter.Unsubscribe(this, &Wave::TriggerEnter);
}

} // namespace WaveLogic
