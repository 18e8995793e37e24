// A small level for the weapon, bullet and trap suites: a camera looking along +z, a bullet pool, the
// weapon controller on a hand with a catalogue of small test weapons, and helpers to make enemies,
// walls and touches.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "game/levels/Data/GameValues.hpp"
#include "game/levels/Enemies/Enemy.hpp"
#include "game/levels/Enemies/EnemyBodyPart.hpp"
#include "game/levels/GameEvents.hpp"
#include "game/levels/Utility/Pooler.hpp"
#include "game/levels/Weapons/BaseWeapon.hpp"
#include "game/levels/Weapons/Bullet.hpp"
#include "game/levels/Weapons/WeaponController.hpp"

namespace levels_test {

namespace weapons_fixture {

// SetUp registers the bullet under this path and MakePool looks it up by it, so both have to use
// the same constant.
inline constexpr const char* BulletPath = "Prefabs/Test/Weapons/Bullet";

inline void BuildBullet(engine::Entity& root) {
    root.SetTag("Bullet");
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetMass(0.15f);
    // Without gravity a bullet keeps the direction it was pushed in, which lets tests compare its
    // velocity with the aim some frames after the shot.
    body.SetUseGravity(false);
    // A sphere of radius 0.1 at bullet speed can cross a thin collider between two physics steps;
    // continuous detection catches the contact.
    body.SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    root.AddComponent<engine::SphereCollider>(0.1f);
    root.AddComponent<engine::TrailRenderer>();
    auto& bullet             = root.AddComponent<LevelGame::Weapons::Bullet>();
    auto  schemes            = std::make_shared<LevelGame::Configs::Weapons::BulletsDataConfig>();
    schemes->Configs         = {{"Gold", engine::Color(1, 0.8f, 0.2f), nullptr, "", ""}};
    bullet.bulletsDataConfig = schemes;
}

// A weapon of kind T with its muzzle half a unit ahead; `extra` adds what the kind needs.
template <class T>
engine::Prefab WeaponPrefab(const std::string& path, void (*extra)(engine::Entity&, T&) = nullptr) {
    engine::Prefab prefab;
    prefab.Path  = path;
    // The hook is captured by value because Build runs later, when the prefab is instantiated. It
    // is a plain function pointer, so a lambda passed for it can't capture anything.
    prefab.Build = [extra](engine::Entity& root) {
        engine::Entity& muzzle = root.world().CreateEntity("ShootPoint", &root.transform());
        muzzle.transform().SetLocalPosition(engine::Vector3(0, 0, 0.5f));
        auto& weapon     = root.AddComponent<T>();
        weapon._isActive = true;
        weapon.SetParts(muzzle);
        // Runs last, so the hook finds the muzzle in place under the name ShootPoint and can move
        // it or replace what was set above.
        if (extra) extra(root, weapon);
    };
    return prefab;
}

} // namespace weapons_fixture

// SetUp makes just the world, the bullet prefab and the camera. The pool and the controller come
// with the first Equip, or by hand through MakePool and MakeController, so a test that wants other
// sizes or entries sets them before that.
class WeaponsTest : public testing::Test {
protected:
    std::unique_ptr<engine::World>           _world;
    engine::Ref<LevelGame::Pooler>           _pooler;
    engine::Ref<LevelGame::Weapons::WeaponController> _controller;
    // Read by Equip when it makes the pool; changing it afterwards has no effect on that pool.
    int                                      _poolSize = 12;

    void SetUp() override {
        // Captured lines outlast a world, so they are dropped here to keep a log check from
        // matching an earlier test's output.
        engine::Log::ClearCaptured();
        // A fixed seed gives random scatter the same sequence in each run.
        engine::Random::InitState(7);
        _world = std::make_unique<engine::World>();
        engine::Screen::SetSize(540, 960);
        engine::Resources::RegisterPrefab(engine::Prefab{weapons_fixture::BulletPath, "Bullet", engine::Vector3::zero,
                                                         engine::Quaternion::identity, {1, 1, 1}, weapons_fixture::BuildBullet});
        engine::Entity& camera = _world->CreateEntity("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<engine::Camera>().SetFieldOfView(60.0f);
    }

    void TearDown() override {
        // The scripted input isn't part of the world. Touches still scheduled would otherwise
        // reach the next world, including one made by a test that calls TearDown and SetUp itself.
        engine::ScriptedInput::Current().Clear();
        _world.reset();
    }

    void MakePool(int size, const char* tag = "Bullet") {
        _world->BeginBuild();
        auto& pooler = _world->CreateEntity("Pooler").AddComponent<LevelGame::Pooler>();
        pooler.Pools = {{tag, engine::Resources::GetPrefab(weapons_fixture::BulletPath), size}};
        _world->EndBuild();
        _pooler = pooler;
    }

    // The controller on a hand, with one catalogue entry per (kind, template) pair, the first equipped.
    LevelGame::Weapons::WeaponController& MakeController(std::vector<LevelGame::Configs::Weapons::WeaponDataConfig> entries) {
        // Read before the entries are moved away below. With an empty list the stored kind stays
        // as the previous code left it.
        if (!entries.empty()) LevelGame::Data::GameValues::SetCurrentEquipWeapon(entries.front());
        _world->BeginBuild();
        engine::Entity& hand = _world->CreateEntity("Hand");
        // The hand stays inactive until the catalogue is in place and the build has ended, so the
        // controller starts up with its entries already set.
        hand.SetActive(false);
        auto& controller                   = hand.AddComponent<LevelGame::Weapons::WeaponController>();
        controller.weaponDataConfigs.WeaponConfigs = std::move(entries);
        _world->EndBuild();
        hand.SetActive(true);
        _controller = controller;
        return controller;
    }

    template <class T>
    T& Equip(LevelGame::Configs::Weapons::WeaponType type, void (*extra)(engine::Entity&, T&) = nullptr) {
        // The number of the kind keeps the paths apart: a kind with value 3 gets the path ending
        // in "/3" and the id "t3".
        const std::string path = "Prefabs/Test/Weapons/" + std::to_string(static_cast<int>(type));
        engine::Resources::RegisterPrefab(weapons_fixture::WeaponPrefab<T>(path, extra));
        // A second Equip in the same world reuses the pool. After a TearDown the reference has to
        // read as empty, or no pool would be made for the new world.
        if (!_pooler) MakePool(_poolSize);
        LevelGame::Configs::Weapons::WeaponDataConfig entry;
        entry.id             = "t" + std::to_string(static_cast<int>(type));
        entry.WeaponType     = type;
        entry.WeaponTemplate = path;
        auto& controller     = MakeController({entry});
        // A reference to the live component, so a test can tune its fields after equipping and
        // before the first tap.
        return *controller.EquippedWeapon()->GetComponent<T>();
    }

    // Bullets out of the pool right now.
    int ActiveBullets() const {
        int count = 0;
        // The search includes inactive objects, and the check below then drops those resting in
        // the pool.
        for (auto* bullet : _world->FindObjectsOfType<LevelGame::Weapons::Bullet>(true))
            if (bullet->entity().activeInHierarchy()) ++count;
        return count;
    }
    // The pool's copies in the order they were made, which is the order of the first hand-outs.
    std::vector<LevelGame::Weapons::Bullet*> PoolCopies() const {
        std::vector<LevelGame::Weapons::Bullet*> out;
        // Without a holder the result is empty, so callers that take front() need a pool first.
        // Otherwise resting copies are listed too, and callers skip them where it matters.
        engine::Transform* holder = _pooler->transform().Find("Bullets");
        if (!holder) return out;
        for (engine::Transform* child : holder->children()) out.push_back(child->entity().GetComponent<LevelGame::Weapons::Bullet>());
        return out;
    }

    static engine::Vector2 Centre() { return engine::Vector2(270.0f, 480.0f); }
    // Only schedules the touch; the world has to be stepped up to that frame before it acts.
    static void Tap(std::uint64_t frame, engine::Vector2 at = Centre(), int holdFrames = 1) {
        engine::ScriptedInput::Current().Tap(frame, 0, at, holdFrames);
    }
    static std::uint64_t Next() { return engine::ScriptedInput::NextFrame(); }

    // A static block.
    engine::Entity& Wall(engine::Vector3 at, engine::Vector3 size) {
        engine::Entity& wall = _world->CreateEntity("Wall");
        wall.transform().SetPosition(at);
        wall.AddComponent<engine::BoxCollider>(size);
        return wall;
    }

    // A bare enemy whose one body part is a box: kinematic unless `dynamic`, which leaves it floating free.
    LevelGame::Enemies::Enemy& MakeEnemy(engine::Vector3 at, bool dynamic = false, float health = 10.0f,
                                         engine::Vector3 size = engine::Vector3(1, 2, 1)) {
        _world->BeginBuild();
        engine::Entity& root = _world->CreateEntity("Enemy");
        root.transform().SetPosition(at);
        auto& enemy  = root.AddComponent<LevelGame::Enemies::Enemy>();
        enemy.health = health;
        engine::Entity& torso = _world->CreateEntity("Torso", &root.transform());
        // The body and collider sit on the torso, as a separate child of the enemy's root.
        auto& body = torso.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        body.SetIsKinematic(!dynamic);
        torso.AddComponent<engine::BoxCollider>(size);
        // Ties the part to its enemy, so that a hit on the torso can reach the health kept on the
        // root.
        torso.AddComponent<LevelGame::Enemies::EnemyBodyPart>().Init(enemy);
        _world->EndBuild();
        return enemy;
    }
};

} // namespace levels_test
