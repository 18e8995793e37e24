#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"

namespace Characters::Enemy {
class Enemy;
class ITarget;
} // namespace Characters::Enemy

namespace EnemyGroup {

class GroupHealthMultiplier;

// The root of a group template: its enemies, which of them bring the next group when they die, and
// when the whole group is dead.
class Group : public engine::Component {
    std::vector<engine::Ref<Characters::Enemy::Enemy>> _enemies;
    engine::Ref<GroupHealthMultiplier>                 _groupHealthMultiplier;

public:
    engine::Event<>       OnTriggerEnemyDead;
    engine::Event<Group*> OnDeactivated;

private:
    std::vector<engine::Ref<Characters::Enemy::Enemy>> _triggerEnemies; // empty when the group has none
    engine::Ref<engine::Entity>                        _playerTransform;
    int                                                _deadEnemiesCount = 0;
    bool                                               _isConstructed    = false;

protected:
    void OnDestroy() override;

public:
    void SetParts(std::vector<Characters::Enemy::Enemy*> enemies, GroupHealthMultiplier& groupHealthMultiplier);

    // Picks `triggersCount` distinct trigger enemies at random (all of them when there are not more
    // enemies than that). Their trigger handlers are subscribed before every enemy's death counter.
    void Construct(engine::Transform* playerTransform, int triggersCount);

    std::vector<Characters::Enemy::Enemy*> Enemies() const;
    std::vector<Characters::Enemy::Enemy*> TriggerEnemies() const;
    GroupHealthMultiplier*                 HealthMultiplier() const { return _groupHealthMultiplier.Get(); }
    bool                                   IsActive() const;
    int                                    DeadEnemiesCount() const { return _deadEnemiesCount; }
    // The centre of the living enemy nearest to the player (the later one on a tie); zero when none lives.
    engine::Vector3                        Position() const;

private:
    void OnTriggerEnemyDisabled(Characters::Enemy::ITarget* target);
    void OnEnemyDisabled(Characters::Enemy::ITarget* target);
};

} // namespace EnemyGroup
