/*
 * Listens for the enemy's death and places an unrotated copy of the piece prefab at this entity's
 * position. SetParts has to come before Start, which subscribes only when a death component is
 * set.
 */
#include "game/arena/ExperienceLogic/ExperiencePieceSpawner.hpp"

#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "game/arena/Characters/Enemy/EnemyDeath.hpp"

namespace ExperienceLogic {

void ExperiencePieceSpawner::SetParts(std::string pieceTemplate, Characters::Enemy::EnemyDeath& enemyDeath) {
    _pieceTemplate = std::move(pieceTemplate);
    _enemyDeath.Reset(&enemyDeath);
}

void ExperiencePieceSpawner::Start() {
    Characters::Enemy::EnemyDeath* death = _enemyDeath.Get();
    if (!death) return;
    death->OnHappened.Subscribe(this, &ExperiencePieceSpawner::SpawnPiece);
    _isSubscribed = true;
}

void ExperiencePieceSpawner::OnDestroy() {
    // The death component may be gone by now; the Ref then gives null and the unsubscribing is
    // skipped.
    if (Characters::Enemy::EnemyDeath* death = _enemyDeath.Get(); death && _isSubscribed)
        death->OnHappened.Unsubscribe(this, &ExperiencePieceSpawner::SpawnPiece);
}

void ExperiencePieceSpawner::SpawnPiece() {
    // An empty path means no piece is dropped.
    if (_pieceTemplate.empty()) return;
    entity().world().Instantiate(engine::Resources::GetPrefab(_pieceTemplate), transform().position(),
                                 engine::Quaternion::identity);
}

} // namespace ExperienceLogic
