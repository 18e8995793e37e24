/*
 * Checks the arena shield from its drop to its effect. Loot appears where an enemy dies, hops
 * towards the player and, once the player touches it, shows a hidden shield for a set time. While
 * shown, the shield keeps a fixed world rotation, and it kills and throws back an enemy that comes
 * into contact with it. The fixture registers the provider and the experience service and builds
 * the player with an inactive shield child before a test adds loot or enemies. Tests then move the
 * world on by frames or seconds and read positions, health and active states.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Entity.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "content/arena/CombatLayers.hpp"
#include "content/arena/EnemyLayers.hpp"
#include "content/arena/HudPrefabs.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "game/arena/Characters/Enemy/EnemyBodyPart.hpp"
#include "game/arena/Services/BehavioursProvider/BehavioursProvider.hpp"
#include "game/arena/ShieldLogic/RotationLocker.hpp"
#include "game/arena/ShieldLogic/ShieldDamager.hpp"
#include "game/arena/ShieldLogic/ShieldLoot.hpp"
#include "game/arena/ShieldLogic/ShieldLootSpawner.hpp"
#include "game/arena/ShieldLogic/ShieldToggler.hpp"
#include "tests/arena/EnemySideSupport.hpp"
#include "tests/arena/HudSupport.hpp"

namespace {

using engine::Vector3;

// A player with a hidden shield, known to the provider as the loot expects.
class ShieldTest : public testing::Test {
protected:
    engine::World                                                                   world;
    std::shared_ptr<Services::BehavioursProvider::BehavioursProvider>              provider =
        std::make_shared<Services::BehavioursProvider::BehavioursProvider>();
    // Declared after provider, because members are initialised in order and this one is given that
    // pointer.
    enemy_side::ScopedService<Services::BehavioursProvider::IBehaviourProvider>     registered{provider};
    enemy_side::ScopedService<Services::Experience::IExperienceService>             experience{
        std::make_shared<enemy_side::FakeExperienceService>()};
    engine::Entity*             player = nullptr;
    ShieldLogic::ShieldToggler* shield = nullptr;

    void SetUp() override {
        player = &world.CreateEntity("Player");
        player->transform().SetPosition(Vector3(10, 0, 0));
        provider->SetPlayerTransform(&player->transform());
        world.BeginBuild();
        engine::Entity& shieldEntity = world.CreateEntity("Shield", &player->transform());
        shield                       = &shieldEntity.AddComponent<ShieldLogic::ShieldToggler>();
        // The shield gets its duration of 3 seconds and is switched off before EndBuild, so each
        // test begins with it configured but hidden.
        shield->SetParts(3.0f);
        shieldEntity.AddComponent<ShieldLogic::RotationLocker>();
        shieldEntity.SetActive(false);
        world.EndBuild();
    }

    // The position is set before the component is added and the build closes, so the loot starts
    // its hop from the requested place.
    ShieldLogic::ShieldLoot& MakeLoot(Vector3 at) {
        world.BeginBuild();
        engine::Entity& entity = world.CreateEntity("ShieldLoot");
        entity.transform().SetPosition(at);
        auto& loot = entity.AddComponent<ShieldLogic::ShieldLoot>();
        loot.SetParts("", 0.5f);
        world.EndBuild();
        return loot;
    }
};

// The end point is fixed when the loot is made, with the player at (10, 0, 0). Half way from (0,
// 1, 4) is x = 5 and z = 2, while y returns to the loot's own 1. Following the player to x = -30
// would end at x = -15 instead.
TEST_F(ShieldTest, LootHopsHalfWayToWhereThePlayerStoodAtItsOwnHeight) {
    ShieldLogic::ShieldLoot& loot = MakeLoot(Vector3(0, 1, 4));
    player->transform().SetPosition(Vector3(-30, 0, 0)); // later steps do not steer it
    world.Seconds(0.5f);
    EXPECT_GT(loot.transform().position().y, 1.5f); // in the air
    world.Seconds(0.6f);
    const Vector3 at = loot.transform().position();
    EXPECT_NEAR(at.x, 5.0f, 1e-3f);
    EXPECT_NEAR(at.y, 1.0f, 1e-3f);
    EXPECT_NEAR(at.z, 2.0f, 1e-3f);
}

// The prefab's own position acts as an offset: a body at (2, 0, 3) plus (0, 0.5, 0) puts the loot
// at height 0.5. No frame runs between Kill and the checks, so the drop has to happen within that
// call.
TEST_F(ShieldTest, ADeathDropsTheTemplatesLootAtTheBodyPlusItsOffset) {
    engine::Resources::RegisterPrefab(engine::Prefab{"Prefabs/Tests/ShieldLoot", "ShieldLoot", Vector3(0, 0.5f, 0),
                                                     engine::Quaternion::identity, {1, 1, 1}, [](engine::Entity& root) {
                                                         root.AddComponent<ShieldLogic::ShieldLoot>().SetParts("", 0.0f);
                                                     }});
    const hud_test::TestEnemy enemy = hud_test::MakeEnemy(world, Vector3(2, 0, 3), 100, [](hud_test::TestEnemy& made) {
        made.Root->AddComponent<ShieldLogic::ShieldLootSpawner>().SetParts(*made.Death, "Prefabs/Tests/ShieldLoot");
    });
    EXPECT_EQ(world.FindObjectOfType<ShieldLogic::ShieldLoot>(), nullptr);
    enemy.Kill();
    auto* loot = world.FindObjectOfType<ShieldLogic::ShieldLoot>();
    ASSERT_NE(loot, nullptr);
    EXPECT_NEAR(loot->transform().position().y, 0.5f, 1e-4f);
    EXPECT_NEAR(loot->transform().position().x, 2.0f, 1e-4f);
    EXPECT_TRUE(loot->transform().rotation() == engine::Quaternion::identity);
}

TEST_F(ShieldTest, OnlyThePlayerTakesTheLootAndThePickUpShowsTheShield) {
    ShieldLogic::ShieldLoot& loot = MakeLoot(Vector3(0, 0, 0));
    loot.entity().AddComponent<engine::SphereCollider>(0.9f).SetIsTrigger(true);
    player->AddComponent<engine::SphereCollider>(0.5f);
    player->AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    engine::Entity& enemy = world.CreateEntity("Enemy");
    enemy.transform().SetPosition(Vector3(0, 0, -20));
    enemy.AddComponent<engine::SphereCollider>(0.5f);
    enemy.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    world.Seconds(1.1f); // landed at (5, 0, 0)

    enemy.transform().SetPosition(loot.transform().position()); // an enemy walking over it first
    world.Seconds(0.1f);
    EXPECT_FALSE(loot.IsPickedUp());
    EXPECT_FALSE(shield->entity().activeSelf());

    player->transform().SetPosition(loot.transform().position());
    world.Seconds(0.1f);
    EXPECT_TRUE(shield->entity().activeSelf());
    // Gives the destruction of the picked-up loot a frame to take effect before the lookup.
    world.Frames(1);
    EXPECT_EQ(world.FindObjectOfType<ShieldLogic::ShieldLoot>(), nullptr);
}

// The game's loot lies where only the player's layers reach it: the crowd walking over it costs nothing.
TEST_F(ShieldTest, TheGamesLootMeetsThePlayerAndNoEnemyNorTheDead) {
    // Uses the registered game prefab rather than MakeLoot, because the layer under test comes
    // from the content. A true result below means that the two layers do not collide.
    engine::Entity& loot = world.Instantiate(engine::Resources::GetPrefab(content::arena::ShieldLootPath));
    using engine::Physics;
    for (int apart : {content::arena::EnemyLayer, content::arena::EnemyBodyLayer, content::arena::CorpseLayer,
                      content::arena::BulletLayer})
        EXPECT_TRUE(Physics::GetIgnoreLayerCollision(loot.layer(), apart)) << apart;
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(loot.layer(), content::arena::PlayerLayer));
}

TEST_F(ShieldTest, ASecondPickUpRestartsTheFullDurationFromThatMoment) {
    shield->Show();
    world.Seconds(2.0f);
    shield->Show(); // one second before it would end
    // This ends 4.5 s after the first Show, well past its 3 s, but the second Show still has 0.5 s
    // left. Another 0.6 s brings that one to 3.1 s and hides the shield.
    world.Seconds(2.5f);
    EXPECT_TRUE(shield->entity().activeSelf());
    world.Seconds(0.6f);
    EXPECT_FALSE(shield->entity().activeSelf());

    shield->Show(); // and after it ended, a fresh full duration
    world.Seconds(2.9f);
    EXPECT_TRUE(shield->entity().activeSelf());
    world.Seconds(0.2f);
    EXPECT_FALSE(shield->entity().activeSelf());
}

// Turns its entity a little every frame, as the player turns towards its targets.
class Spinner : public engine::Component {
protected:
    // A child follows its parent's rotation, so this turn would carry the shield along if
    // RotationLocker did not undo it.
    void Update() override { transform().SetRotation(transform().rotation() * engine::Quaternion::Euler(0, 17, 5)); }
};

TEST_F(ShieldTest, TheShieldKeepsTheIdentityWorldRotationAtTheEndOfEveryFrame) {
    player->AddComponent<Spinner>();
    shield->Show();
    for (int frame = 0; frame < 20; ++frame) {
        world.Frames(1);
        // Makes sure the player has really turned, as the next check would hold by itself with no
        // rotation to undo.
        EXPECT_GT(engine::Quaternion::Angle(player->transform().rotation(), engine::Quaternion::identity), 0.0f);
        EXPECT_NEAR(engine::Quaternion::Angle(shield->transform().rotation(), engine::Quaternion::identity), 0.0f, 1e-3f);
    }
}

TEST_F(ShieldTest, AFullHealthEnemyDiesAtItsFirstContactAndIsPushedBack) {
    engine::Entity& shieldEntity = shield->entity();
    shieldEntity.AddComponent<engine::SphereCollider>(1.5f).SetIsTrigger(true);
    shieldEntity.AddComponent<ShieldLogic::ShieldDamager>().SetParts(12.0f);
    shield->Show();

    engine::Rigidbody*                  body = nullptr;
    // body is captured by reference, as the part is made inside the callback while the enemy is
    // being built, and the test reads its velocity at the end.
    const hud_test::TestEnemy enemy = hud_test::MakeEnemy(world, Vector3(10, 0, 6), 100, [&](hud_test::TestEnemy& made) {
        engine::Entity& part = world.CreateEntity("Torso", &made.Root->transform());
        part.AddComponent<engine::SphereCollider>(0.4f);
        body = &part.AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        part.AddComponent<Characters::Enemy::EnemyBodyPart>().SetParts(*made.Health, *body);
    });
    enemy.Root->transform().LookAt(player->transform().position()); // it walks at the player
    // At distance 6 the spheres, with radii 1.5 and 0.4, do not touch, so health stays full. The
    // later distance of 1.5 is below their sum of 1.9, so they overlap.
    world.Frames(2);
    EXPECT_FLOAT_EQ(enemy.Health->Current(), enemy.Health->Max());

    enemy.Root->transform().SetPosition(Vector3(10, 0, 1.5f));
    world.Seconds(0.1f);
    EXPECT_TRUE(enemy.Death->IsDied());
    EXPECT_GT(body->velocity().z, 0.0f); // thrown back, against its own facing
}

} // namespace
