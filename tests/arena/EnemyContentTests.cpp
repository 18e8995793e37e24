// The enemy side's templates and data as the game loads them.
#include "content/AssetsDir.hpp"
#include <gtest/gtest.h>

#include "EnemySideSupport.hpp"
#include "content/arena/CombatLayers.hpp"
#include "content/arena/EnemyPrefabs.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "game/arena/Characters/Enemy/EnemyBodyPart.hpp"
#include "game/arena/Characters/Enemy/EnemyBodyPartRipOff.hpp"
#include "game/arena/Characters/Player/PlayerMovement.hpp"
#include "game/arena/ExperienceLogic/ExperiencePieceSpawner.hpp"
#include "game/arena/Services/BehavioursProvider/BehavioursProvider.hpp"
#include "game/arena/Services/GroupSpawner/GroupSpawnerService.hpp"
#include "game/arena/Services/StaticData/StaticDataService.hpp"

namespace {

using namespace Characters::Enemy;
using engine::Vector3;

// Works on the shipped data and templates rather than on hand-built enemies, so a mistake in the
// content fails here as well as one in the code.
class EnemyContentTest : public testing::Test {
protected:
    engine::World                                                       world;
    std::shared_ptr<enemy_side::FakeExperienceService>                  experience = std::make_shared<enemy_side::FakeExperienceService>();
    enemy_side::ScopedService<Services::Experience::IExperienceService> experienceSlot{experience};
    Services::StaticData::StaticDataService                             staticData;

    // Order matters: the asset root is set and previously registered texts are dropped before Load
    // runs.
    void SetUp() override {
        engine::Resources::SetAssetRoot(CONTENT_ASSETS_DIR);
        engine::Resources::ForgetRegisteredTexts();
        staticData.Load();
    }
};

// Health must rise strictly, so two neighbours with equal coefficients fail. The index printed
// with a failure is the group's place in the list.
TEST_F(EnemyContentTest, TheGroupListRisesInHealthWithOneToThreeTriggers) {
    const auto& groups = staticData.ForGroup().Groups;
    ASSERT_GE(groups.size(), 6u);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        EXPECT_GE(groups[i].TriggersCount, 1) << i;
        EXPECT_LE(groups[i].TriggersCount, 3) << i;
        // The first group has no predecessor, and `i - 1` would wrap round on an unsigned index.
        if (i > 0) {
            EXPECT_GT(groups[i].HealthCoefficient, groups[i - 1].HealthCoefficient) << i;
        }
    }
    const auto& fan = staticData.ForGroupsSpawner().SpawnerConfig;
    EXPECT_GT(fan.MinRadius, 15.0f) << "groups come in from beyond the follow camera's view";
}

// Walks the configured list, so a group added to the data is checked without touching this test. A
// missing Group or health multiplier stops the test at once, since the later checks would build on
// it.
TEST_F(EnemyContentTest, EveryGroupTemplateIsAFormationOfThreeToEightShootableEnemies) {
    for (const auto& config : staticData.ForGroup().Groups) {
        engine::Entity& root  = world.Instantiate(engine::Resources::GetPrefab(config.Template), Vector3::zero,
                                                  engine::Quaternion::identity);
        auto*           group = root.GetComponent<EnemyGroup::Group>();
        ASSERT_NE(group, nullptr) << config.Template;
        ASSERT_NE(group->HealthMultiplier(), nullptr) << config.Template;
        const auto enemies = group->Enemies();
        EXPECT_GE(enemies.size(), 3u) << config.Template;
        EXPECT_LE(enemies.size(), 8u) << config.Template;
        for (Enemy* enemy : enemies) {
            engine::Entity& body = enemy->entity();
            // Inactive colliders are included. Those whose names begin with "Loose" are passed
            // over, as the torn-off copies need no body part; rfind from position 0 matches only
            // at the start, so a name with "Loose" further in is still checked. Any other collider
            // without an EnemyBodyPart could be struck with no hit to pass on.
            for (engine::Collider* collider : body.transform().Find("Ragdoll")->entity().GetComponentsInChildren<engine::Collider>(true))
                if (collider->entity().name().rfind("Loose", 0) != 0) {
                    EXPECT_NE(collider->GetComponent<EnemyBodyPart>(), nullptr) << collider->entity().name();
                }
            // Four limbs can come off, and each must have its loose counterpart set.
            const auto ripOffs = body.GetComponentsInChildren<EnemyBodyPartRipOff>(true);
            ASSERT_EQ(ripOffs.size(), 4u);
            for (const EnemyBodyPartRipOff* ripOff : ripOffs) EXPECT_NE(ripOff->LooseBodyPart(), nullptr);
            // The volume must reach further than the distance at which an enemy stops walking, or
            // it could halt with the player still outside its strike.
            auto* volume = body.transform().Find("AttackVolume")->entity().GetComponent<engine::ProximitySensor>();
            ASSERT_NE(volume, nullptr);
            EXPECT_GT(volume->radius(), EnemyMovement::MinimalDistance);
            EXPECT_NE(body.GetComponent<ExperienceLogic::ExperiencePieceSpawner>(), nullptr);
        }
        // Every template is placed at the origin, so each is destroyed, and a frame run, before
        // the next takes its place.
        world.Destroy(root);
        world.Frames(1);
    }
}

// A real group on a floor walks up to a standing player and strikes it.
TEST_F(EnemyContentTest, AGroupWalksUpToThePlayerAndStrikes) {
    engine::Input::touchCount();
    // The scene is wired up between BeginBuild and EndBuild, so the movement already has its
    // controller when the build closes.
    world.BeginBuild();
    engine::Entity& floor = world.CreateEntity("Floor");
    floor.transform().SetPosition(Vector3(0, -0.5f, 0));
    floor.AddComponent<engine::BoxCollider>(Vector3(80, 1, 80));
    engine::Entity& player = world.CreateEntity("Player");
    player.SetLayer(content::arena::PlayerLayer);
    auto& controller = player.AddComponent<engine::CharacterController>();
    // The player's transform stays at the origin, on the floor's top, and the capsule is centred
    // one unit above it.
    controller.SetCenter(Vector3(0, 1, 0));
    player.AddComponent<Characters::Player::PlayerMovement>().SetCharacterController(controller);
    // Records the blows it receives; the test needs only one.
    auto& health = player.AddComponent<enemy_side::FakeHealth>();
    world.EndBuild();

    // Declared before the spawner, which keeps a pointer to it, so it is destroyed after it. The
    // player's transform is set before a group is asked for.
    Services::BehavioursProvider::BehavioursProvider provider;
    provider.SetPlayerTransform(&player.transform());
    Services::GroupSpawner::GroupSpawnerService spawner(&staticData, &provider);
    spawner.SpawnNextGroup();
    // An enemy starting 15 units away has to close 9 of them to come within the 6 asked for below,
    // an average of 0.75 a second.
    world.Seconds(12.0f);
    EXPECT_FALSE(health.Blows.empty());
    // An empty search would skip these checks, but the blow required above already shows that an
    // enemy arrived.
    for (Enemy* enemy : world.FindObjectsOfType<Enemy>()) {
        Vector3 d = enemy->Position() - player.transform().position();
        // Height is dropped so that only the distance along the ground counts.
        d.y       = 0.0f;
        EXPECT_LT(d.magnitude(), 6.0f) << "every enemy came close";
        // The floor's top is at y = 0, so an enemy that fell through would read below it. The 0.3
        // margin expects Position() to lie above the feet.
        EXPECT_GT(enemy->Position().y, 0.3f) << "standing on the floor";
    }
}

} // namespace
