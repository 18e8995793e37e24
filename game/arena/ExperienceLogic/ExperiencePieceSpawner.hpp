#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace Characters::Enemy {
class EnemyDeath;
}

namespace ExperienceLogic {

// Drops an experience piece where the enemy dies. The piece is only a visual: the death itself gives the point.
class ExperiencePieceSpawner : public engine::Component {
    std::string                               _pieceTemplate; // prefab path
    engine::Ref<Characters::Enemy::EnemyDeath> _enemyDeath;
    bool                                      _isSubscribed = false;

protected:
    void Start() override;
    void OnDestroy() override;

public:
    void SetParts(std::string pieceTemplate, Characters::Enemy::EnemyDeath& enemyDeath);

private:
    void SpawnPiece();
};

} // namespace ExperienceLogic
