#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/arena/Characters/Enemy/ITarget.hpp"

namespace Characters::Enemy {

class EnemyDeath;
class EnemyHealth;

// What the player's targeting sees of an enemy: where it stands, where to shoot it, whether it lives.
// Its death notice turns into OnDisabled, once.
class Enemy : public engine::Component, public ITarget {
    std::vector<engine::Ref<engine::Entity>> _targetPoints;
    engine::Ref<engine::Entity>              _centerPoint;
    engine::Ref<EnemyDeath>                  _enemyDeath;
    engine::Ref<EnemyHealth>                 _enemyHealth;
    engine::Event<ITarget*>                  _onDisabled;
    bool                                     _isActive = true;

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    void SetParts(std::vector<engine::Transform*> targetPoints, engine::Transform& centerPoint, EnemyDeath& enemyDeath,
                  EnemyHealth& enemyHealth);

    engine::Event<ITarget*>& OnDisabled() override { return _onDisabled; }
    engine::Vector3          Position() const override;
    engine::Vector3          BodyPartPosition() const override;
    bool                     IsActive() const override { return _isActive; }
    EnemyHealth*             Health() const { return _enemyHealth.Get(); }

private:
    void OnDeath();
};

} // namespace Characters::Enemy
