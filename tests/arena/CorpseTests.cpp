// The dead on the real enemy template: their layer, their rest, and the cap on how many are simulated.
#include "content/AssetsDir.hpp"
#include <gtest/gtest.h>

#include <vector>

#include "EnemySideSupport.hpp"
#include "content/arena/CombatLayers.hpp"
#include "content/arena/EnemyLayers.hpp"
#include "content/arena/EnemyPrefabs.hpp"
#include "engine/core/Time.hpp"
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
    static EnemyBodyPart& LimbPart(engine::Entity& root, const char* limb, const char* name) {
        return *root.transform().Find("Ragdoll")->Find(limb)->Find(name)->entity().GetComponent<EnemyBodyPart>();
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

TEST_F(CorpseTest, ABodyAtRestFreezesWhereItLiesStillTakesHitsAndIsHiddenOnTime) {
    Floor();
    engine::Entity& walker = Walker(Vector3(0, 0, 0));
    world.Frames(2);
    Kill(walker);
    world.Frames(2);
    EXPECT_FALSE(Death(walker).IsBodyFrozen()) << "falling";
    world.Seconds(1.6f);
    EXPECT_TRUE(Death(walker).IsBodyFrozen()) << "lying on the floor";

    engine::Transform& torso = walker.transform().Find("Ragdoll")->Find("Torso")->entity().transform();
    const Vector3      at    = torso.position();
    const float        health = walker.GetComponent<EnemyHealth>()->Current();
    Part(walker, "Torso").Hit(1.0f, Vector3(0, 30, 0));
    LimbPart(walker, "Arm.L", "LowerArm.L").Hit(1.0f, Vector3(0, 5, 0));
    world.Frames(3);
    EXPECT_EQ(torso.position(), at) << "frozen";
    EXPECT_FLOAT_EQ(walker.GetComponent<EnemyHealth>()->Current(), health - 2.0f);
    EXPECT_TRUE(walker.transform().Find("Ragdoll")->Find("Arm.L")->entity().GetComponent<EnemyBodyPartRipOff>()->IsDetached());
    EXPECT_TRUE(walker.activeSelf());
    world.Seconds(0.4f);
    EXPECT_FALSE(walker.activeSelf()) << "hidden two seconds after the death, frozen or not";
}

TEST_F(CorpseTest, BeyondTheCapTheOldestFreezeFirstButNeverInMidFlight) {
    std::vector<engine::Entity*> walkers;
    for (int i = 0; i <= EnemyDeath::MaxSimulatedCorpses + 1; ++i)
        walkers.push_back(&Walker(Vector3(4.0f * static_cast<float>(i), 6.0f, 0)));
    world.Frames(2);
    for (engine::Entity* walker : walkers) Kill(*walker);
    world.Seconds(0.5f);
    for (engine::Entity* walker : walkers) EXPECT_FALSE(Death(*walker).IsBodyFrozen()) << "falling";

    Floor(); // alike bodies on alike ground: only the cap tells them apart
    const auto frozen = [&] {
        std::vector<std::size_t> which;
        for (std::size_t i = 0; i < walkers.size(); ++i)
            if (Death(*walkers[i]).IsBodyFrozen()) which.push_back(i);
        return which;
    };
    for (int steps = 0; frozen().empty() && steps < 75; ++steps) world.Frame(engine::Time::FixedDeltaTime);
    const std::vector<std::size_t> first = frozen();
    ASSERT_FALSE(first.empty()) << "the oldest froze within 1.5 s of landing";
    for (std::size_t i : first) EXPECT_LT(i, 2u) << "only the two beyond the cap freeze before coming fully to rest";
}

} // namespace
