// The dead on the real enemy template: their layer, their rest, and the cap on how many are simulated.
#include "content/AssetsDir.hpp"
#include <gtest/gtest.h>

#include <vector>

#include "EnemySideSupport.hpp"
#include "content/arena/CombatLayers.hpp"
#include "content/arena/EnemyLayers.hpp"
#include "content/arena/EnemyPrefabs.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Puppet.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/arena/Characters/Enemy/EnemyBodyPart.hpp"
#include "game/arena/Characters/Enemy/EnemyBodyPartRipOff.hpp"

namespace {

using namespace Characters::Enemy;
using content::arena::CorpseLayer;
using engine::Vector3;

class CorpseTest : public testing::Test {
protected:
    engine::World                                                       world;
    enemy_side::ScopedService<Services::Experience::IExperienceService> experience{
        std::make_shared<enemy_side::FakeExperienceService>()};

    void SetUp() override { engine::Resources::SetAssetRoot(CONTENT_ASSETS_DIR); }

    void Floor() {
        engine::Entity& floor = world.CreateEntity("Floor");
        floor.transform().SetPosition(Vector3(0, -0.5f, 0));
        floor.AddComponent<engine::BoxCollider>(Vector3(200, 1, 200));
    }

    engine::Entity& Walker(const Vector3& at) {
        engine::Entity& root = world.Instantiate(engine::Resources::GetPrefab(content::arena::WalkerEnemyPath), at,
                                                 engine::Quaternion::identity);
        root.GetComponent<EnemyHealth>()->CalculateHealth(0.0f);
        return root;
    }

    static EnemyBodyPart& Part(engine::Entity& root, const char* name) {
        return *root.transform().Find("Ragdoll")->Find(name)->entity().GetComponent<EnemyBodyPart>();
    }
    static void Kill(engine::Entity& root) { Part(root, "Torso").Hit(1000.0f, Vector3::zero); }
    static EnemyDeath& Death(engine::Entity& root) { return *root.GetComponent<EnemyDeath>(); }
};

// The dead and their torn limbs leave the living's layer: they neither push the crowd nor trip the player,
// and still meet the floor, bullets and one another.
TEST_F(CorpseTest, TheDeadAndTheirLimbsLieOnTheCorpseLayer) {
    engine::Entity& walker = Walker(Vector3(0, 0, 0));
    world.Frames(2);
    for (const engine::PuppetPart& part : walker.GetComponent<engine::Puppet>()->parts())
        EXPECT_EQ(part.Body->entity().layer(), content::arena::EnemyBodyLayer) << part.Name;

    Kill(walker);
    for (const engine::PuppetPart& part : walker.GetComponent<engine::Puppet>()->parts())
        EXPECT_EQ(part.Body->entity().layer(), CorpseLayer) << part.Name;
    auto* ripOff = walker.GetComponentInChildren<EnemyBodyPartRipOff>();
    ASSERT_NE(ripOff, nullptr);
    EXPECT_EQ(ripOff->LooseBodyPart()->layer(), CorpseLayer);

    using engine::Physics;
    for (int apart : {content::arena::EnemyLayer, content::arena::EnemyBodyLayer, content::arena::PlayerLayer,
                      content::arena::EnemyTriggerLayer})
        EXPECT_TRUE(Physics::GetIgnoreLayerCollision(CorpseLayer, apart)) << apart;
    for (int meets : {0, content::arena::BulletLayer, CorpseLayer})
        EXPECT_FALSE(Physics::GetIgnoreLayerCollision(CorpseLayer, meets)) << meets;
}

TEST_F(CorpseTest, ABodyAtRestSleepsUntilStruckAndIsStillHiddenOnTime) {
    Floor();
    engine::Entity& walker = Walker(Vector3(0, 0, 0));
    world.Frames(2);
    Kill(walker);
    world.Frames(2);
    EXPECT_FALSE(Death(walker).IsBodyAsleep()) << "falling";
    world.Seconds(1.6f);
    EXPECT_TRUE(Death(walker).IsBodyAsleep()) << "lying on the floor";

    Part(walker, "Head").Hit(1.0f, Vector3(0, 30, 0));
    world.Frames(1);
    EXPECT_FALSE(Death(walker).IsBodyAsleep()) << "a strike wakes the whole body";
    EXPECT_TRUE(walker.activeSelf());
    world.Seconds(0.4f);
    EXPECT_FALSE(walker.activeSelf()) << "hidden two seconds after the death, asleep or not";
}

TEST_F(CorpseTest, BeyondTheCapTheOldestCorpsesSleepAtOnce) {
    std::vector<engine::Entity*> walkers;
    for (int i = 0; i <= EnemyDeath::MaxSimulatedCorpses + 1; ++i)
        walkers.push_back(&Walker(Vector3(4.0f * static_cast<float>(i), 20.0f, 0)));
    world.Frames(2);
    for (engine::Entity* walker : walkers) Kill(*walker);
    world.Frames(2); // no floor: they all fall, and none comes to rest by itself
    EXPECT_TRUE(Death(*walkers[0]).IsBodyAsleep());
    EXPECT_TRUE(Death(*walkers[1]).IsBodyAsleep());
    for (std::size_t i = 2; i < walkers.size(); ++i) EXPECT_FALSE(Death(*walkers[i]).IsBodyAsleep()) << i;

    // The oldest gone, the next in line is within the cap again.
    walkers[0]->SetActive(false);
    walkers[1]->SetActive(false);
    world.Frames(2);
    for (std::size_t i = 2; i < walkers.size(); ++i) EXPECT_FALSE(Death(*walkers[i]).IsBodyAsleep()) << i;
}

} // namespace
