#pragma once
#include <memory>
#include <vector>

#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/CharacterController.hpp"
#include "engine/render/Camera.hpp"
#include "game/arena/Characters/Enemy/Enemy.hpp"
#include "game/arena/Characters/Enemy/EnemyAttack.hpp"
#include "game/arena/Characters/Enemy/EnemyDeath.hpp"
#include "game/arena/Characters/Enemy/EnemyHealth.hpp"
#include "game/arena/Characters/Enemy/EnemyMovement.hpp"
#include "game/arena/EnemyGroup/Group.hpp"
#include "game/arena/EnemyGroup/GroupHealthMultiplier.hpp"
#include "game/arena/Services/GroupSpawner/IGroupSpawnerService.hpp"
#include "game/arena/Services/UpdateSystem/IUpdateService.hpp"

namespace hud_test {

// A bare enemy whose health and death are the real ones: enough for groups, bars and shields.
struct TestEnemy {
    engine::Entity*                 Root   = nullptr;
    Characters::Enemy::EnemyHealth* Health = nullptr;
    Characters::Enemy::EnemyDeath*  Death  = nullptr;
    Characters::Enemy::Enemy*       Enemy  = nullptr;

    // One point more than is left, so 100 health takes 101 damage and rounding cannot leave a
    // remainder.
    void Kill() const { Health->TakeDamage(Health->Current() + 1.0f); }
};

// `extra` adds more parts to the root inside the same build, so that all of them wake wired.
template <class Extra>
TestEnemy MakeEnemy(engine::World& world, engine::Vector3 position, int health, Extra extra) {
    TestEnemy made;
    world.BeginBuild();
    engine::Entity& root = world.CreateEntity("Enemy");
    root.transform().SetPosition(position);
    made.Root   = &root;
    made.Health = &root.AddComponent<Characters::Enemy::EnemyHealth>();
    // The base has to be set before the health is calculated from it.
    made.Health->SetBaseHealth(health);
    made.Health->CalculateHealth(0.0f);
    auto& movement   = root.AddComponent<Characters::Enemy::EnemyMovement>();
    auto& attack     = root.AddComponent<Characters::Enemy::EnemyAttack>();
    auto& controller = root.AddComponent<engine::CharacterController>();
    made.Death       = &root.AddComponent<Characters::Enemy::EnemyDeath>();
    made.Death->SetParts(*made.Health, movement, attack, nullptr, controller);
    made.Enemy = &root.AddComponent<Characters::Enemy::Enemy>();
    made.Enemy->SetParts({}, root.transform(), *made.Death, *made.Health);
    // Runs once every part is wired but before the build ends, so `extra` can use Root, Health,
    // Death and Enemy, and what it adds wakes together with them.
    extra(made);
    world.EndBuild();
    return made;
}

// Passes an empty callback to the template above for enemies that need no extra parts.
inline TestEnemy MakeEnemy(engine::World& world, engine::Vector3 position, int health = 100) {
    return MakeEnemy(world, position, health, [](TestEnemy&) {});
}

inline EnemyGroup::Group& MakeGroup(engine::World& world, const std::vector<TestEnemy>& enemies, engine::Transform& player) {
    engine::Entity& root       = world.CreateEntity("Group");
    auto&           group      = root.AddComponent<EnemyGroup::Group>();
    auto&           multiplier = root.AddComponent<EnemyGroup::GroupHealthMultiplier>();
    std::vector<Characters::Enemy::Enemy*> members;
    for (const TestEnemy& enemy : enemies) members.push_back(enemy.Enemy);
    // The members are set before Construct hands the group its player. The group's entity is made
    // outside any build, unlike the enemies.
    group.SetParts(members, multiplier);
    group.Construct(&player, 0);
    return group;
}

// The arena's camera: high behind the player, looking down ahead of it.
inline engine::Camera& MakeArenaCamera(engine::World& world) {
    engine::Entity& camera = world.CreateEntity("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition(engine::Vector3(0.0f, 16.0f, -11.0f));
    // Aimed after it is placed, because the direction depends on where it stands: 16 down over
    // 12.5 forward, about 52 degrees below level.
    camera.transform().LookAt(engine::Vector3(0.0f, 0.0f, 1.5f));
    auto& component = camera.AddComponent<engine::Camera>();
    component.SetFieldOfView(50.0f);
    return component;
}

class FakeGroupSpawner final : public Services::GroupSpawner::IGroupSpawnerService {
    engine::Event<EnemyGroup::Group*> _onGroupSpawned;

public:
    engine::Event<EnemyGroup::Group*>& OnGroupSpawned() override { return _onGroupSpawned; }
    void                               SpawnNextGroup() override {}
    void                               Clear() override {}
    // The one way to announce a group here, since SpawnNextGroup does nothing.
    void                               Spawn(EnemyGroup::Group& group) { _onGroupSpawned.Raise(&group); }
};

// Ticks by hand: the test calls CustomUpdate itself while the updatable is registered.
class ManualUpdateService final : public Services::UpdateSystem::IUpdateService {
public:
    std::vector<Services::UpdateSystem::IUpdatable*> Updatables;

    void StartUpdate(Services::UpdateSystem::IUpdatable& updatable) override { Updatables.push_back(&updatable); }
    // Removes every entry for this updatable and does nothing if there is none.
    void StopUpdate(Services::UpdateSystem::IUpdatable& updatable) override { std::erase(Updatables, &updatable); }
    void Tick() {
        // Loops over a copy, so a CustomUpdate may start or stop updatables without breaking the
        // iteration. One stopped during a tick still gets that tick's call, and one added waits
        // for the next.
        for (auto* updatable : std::vector(Updatables)) updatable->CustomUpdate(1.0f / 60.0f);
    }
};

} // namespace hud_test
