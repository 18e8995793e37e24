#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace Characters {
class TriggerObserver;
}
namespace Characters::Enemy {
class EnemyMovement;
}

namespace WaveLogic {

// Wakes a fixed set of standing enemies the first time the player walks into its volume.
class Wave : public engine::Component {
    std::vector<engine::Ref<Characters::Enemy::EnemyMovement>> _enemyMovements;
    engine::Ref<Characters::TriggerObserver>                   _triggerObserver;
    bool                                                       _isSubscribed = false;

protected:
    void Start() override;
    void OnDestroy() override;

public:
    void SetParts(std::vector<Characters::Enemy::EnemyMovement*> enemyMovements, Characters::TriggerObserver& triggerObserver);

private:
    void TriggerEnter(engine::Collider& other);
    void Unsubscribe();
};

} // namespace WaveLogic
