#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/arena/EnemyLayers.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/CharacterController.hpp"
#include "engine/physics/ProximitySensor.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "game/arena/Characters/Enemy/Enemy.hpp"
#include "game/arena/Characters/Enemy/EnemyAnimator.hpp"
#include "game/arena/Characters/Enemy/EnemyAttack.hpp"
#include "game/arena/Characters/Enemy/EnemyDeath.hpp"
#include "game/arena/Characters/Enemy/EnemyHealth.hpp"
#include "game/arena/Characters/Enemy/EnemyMovement.hpp"
#include "game/arena/Characters/TriggerObserver.hpp"
#include "game/arena/EnemyGroup/Group.hpp"
#include "game/arena/EnemyGroup/GroupHealthMultiplier.hpp"
#include "game/arena/Services/StaticData/IStaticDataService.hpp"
#include "game/arena/Characters/IHealth.hpp"
#include "game/arena/Services/AllServices.hpp"
#include "game/arena/Services/Experience/IExperienceService.hpp"
#include "game/arena/Services/Windows/IWindowService.hpp"

namespace enemy_side {

// Puts a service into its slot for one test and empties the slot again afterwards, since the
// container outlives every world.
template <class TService>
class ScopedService {
public:
    // The container shares ownership, so a test that wants to read the fake's counters afterwards
    // keeps its own pointer to it.
    explicit ScopedService(std::shared_ptr<TService> service) {
        Services::AllServices::Container().RegisterSingle<TService>(std::move(service));
    }
    // Registers an empty pointer rather than what was there before, so an inner scope for the same
    // service leaves the slot empty for the outer one.
    ~ScopedService() { Services::AllServices::Container().RegisterSingle<TService>(std::shared_ptr<TService>()); }
    // A copy would empty the slot at its own end, while the first object is still meant to keep
    // the service in place.
    ScopedService(const ScopedService&)            = delete;
    ScopedService& operator=(const ScopedService&) = delete;
};

// Records which windows were asked for, and lets a test react to the request.
class FakeWindowService final : public Services::Windows::IWindowService {
public:
    std::vector<std::pair<Services::Windows::WindowId, bool>> Opened;
    std::function<void()>                                     OnOpen;

    void OpenWindow(Services::Windows::WindowId windowId, bool closePreviousWindow) override {
        Opened.emplace_back(windowId, closePreviousWindow);
        // Runs after the request is recorded, so the callback already finds it at the back of
        // Opened.
        if (OnOpen) OnOpen();
    }
};

// Counts the points it is given.
class FakeExperienceService : public Services::Experience::IExperienceService {
    engine::Event<> _onChanged;
    engine::Event<> _onFull;

public:
    int Added          = 0;
    int LevelIncreases = 0;

    engine::Event<>& OnChanged() override { return _onChanged; }
    engine::Event<>& OnExperienceFull() override { return _onFull; }
    int              CurrentExperienceCount() const override { return Added; }
    int              TargetExperienceCount() const override { return 8; }
    // Only sums. It raises neither event, even when the sum reaches the target of 8, so a test
    // that needs a notice has to raise it through the accessors.
    void             Add(int value) override { Added += value; }
    void             Clear() override { Added = 0; }
    void             IncreaseLevel() override { ++LevelIncreases; }
};

// A victim with a plain health, for attacks and the pop-up.
class FakeHealth final : public engine::Component, public Characters::IHealth {
    engine::Event<> _onHealthChanged;

public:
    float CurrentValue = 100.0f;
    float MaxValue     = 100.0f;
    int   Restored     = 0;
    std::vector<float> Blows;

    engine::Event<>& OnHealthChanged() override { return _onHealthChanged; }
    float            Current() const override { return CurrentValue; }
    float            Max() const override { return MaxValue; }
    // Health is not held at 0: 6 points struck twice for 4 end at -2. The value and the list of
    // blows are updated before the event, so listeners read the new state.
    void             TakeDamage(float damage) override {
        CurrentValue -= damage;
        Blows.push_back(damage);
        _onHealthChanged.Raise();
    }
    void RestoreHealth() override {
        CurrentValue = MaxValue;
        ++Restored;
        _onHealthChanged.Raise();
    }
};

// Groups and the spawner's fan as a test sets them.
class FakeStaticData final : public Services::StaticData::IStaticDataService {
public:
    StaticData::Group::GroupStaticData        Groups;
    StaticData::Group::GroupSpawnerStaticData Spawner;
    StaticData::Weapon::WeaponStaticData      Weapon;

    void                                             Load() override {}
    const StaticData::Group::GroupStaticData&        ForGroup() const override { return Groups; }
    // Hands out the same weapon whatever the id. Like the group data it is returned by reference,
    // so a test may change the field after the service is registered.
    const StaticData::Weapon::WeaponStaticData&      ForWeapon(StaticData::Weapon::WeaponTypeId) const override { return Weapon; }
    StaticData::Window::WindowConfig                 ForWindow(Services::Windows::WindowId) const override { return {}; }
    const StaticData::Group::GroupSpawnerStaticData& ForGroupsSpawner() const override { return Spawner; }
};

// A bare enemy of the game's components, without a body to shoot: walking, striking, health, death.
inline void BuildPlainEnemy(engine::Entity& root, int baseHealth) {
    using namespace Characters::Enemy;
    // The world must already hold the root entity. The order below follows the wiring: each
    // SetParts call takes references to components that were added above it.
    content::arena::ApplyEnemyLayers();
    root.SetLayer(content::arena::EnemyLayer);
    engine::World& world      = root.world();
    auto&          controller = root.AddComponent<engine::CharacterController>();
    controller.SetCenter(engine::Vector3(0.0f, 1.0f, 0.0f));
    // No Animator is attached here; a test that wants to read the animation parameters adds one
    // and hands it over with SetAnimator.
    auto& animator = root.AddComponent<EnemyAnimator>();
    auto& health   = root.AddComponent<EnemyHealth>();
    health.SetBaseHealth(baseHealth);
    auto& movement = root.AddComponent<EnemyMovement>();
    movement.SetParts(controller, animator);
    // The attack volume is a child, so it moves with the enemy, and it has a layer of its own,
    // separate from the body's.
    engine::Entity& volume = world.CreateEntity("AttackVolume", &root.transform());
    volume.SetLayer(content::arena::EnemyTriggerLayer);
    volume.transform().SetLocalPosition(engine::Vector3(0.0f, 1.0f, 0.0f));
    volume.AddComponent<engine::ProximitySensor>(2.3f);
    auto& observer = volume.AddComponent<Characters::TriggerObserver>();
    auto& attack   = root.AddComponent<EnemyAttack>();
    attack.SetParts(observer, movement, animator);
    auto& death = root.AddComponent<EnemyDeath>();
    // The null stands for the part that a plain enemy lacks, since it is built without a ragdoll.
    death.SetParts(health, movement, attack, nullptr, controller);
    // The root serves both as the only aim point and as the centre. A test that needs separate
    // points calls SetParts again.
    root.AddComponent<Enemy>().SetParts({&root.transform()}, root.transform(), death, health);
}

// A group template of `count` plain enemies in a row across the group's front, 2 units apart.
inline void RegisterPlainGroup(const std::string& path, int count, int baseHealth = 10) {
    // The builder runs when the prefab is instantiated, after this function has returned, so count
    // and baseHealth are captured by value.
    engine::Resources::RegisterPrefab(engine::Prefab{path, "Group", {}, engine::Quaternion::identity, {1, 1, 1},
                                                     [count, baseHealth](engine::Entity& root) {
        std::vector<Characters::Enemy::Enemy*> enemies;
        for (int i = 0; i < count; ++i) {
            engine::Entity& enemy = root.world().CreateEntity("Enemy" + std::to_string(i), &root.transform());
            // The first enemy stands on the group's own position: with a count of 3 they are at x
            // = 0, 2 and 4.
            enemy.transform().SetLocalPosition(engine::Vector3(2.0f * static_cast<float>(i), 0.0f, 0.0f));
            BuildPlainEnemy(enemy, baseHealth);
            enemies.push_back(enemy.GetComponent<Characters::Enemy::Enemy>());
        }
        auto& group      = root.AddComponent<EnemyGroup::Group>();
        auto& multiplier = root.AddComponent<EnemyGroup::GroupHealthMultiplier>();
        // The group and the multiplier refer to each other, so both have to be added before either
        // is wired.
        multiplier.SetGroup(group);
        group.SetParts(enemies, multiplier);
    }});
}

// One million points is far above the health these tests use. Calling it again damages the dead
// enemy once more, which lets a test check that death is announced once.
inline void Kill(Characters::Enemy::Enemy& enemy) { enemy.Health()->TakeDamage(1.0e6f); }

} // namespace enemy_side
