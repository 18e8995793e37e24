/*
 * Checks the enemy content that ships with the levels, world by world. Each world's common and
 * boss templates are instantiated, passed through one shared wiring check, and compared by health
 * and head height. A table then pins how world-neutral enemy names resolve for a given sky and
 * index. Last, every configured level is built in turn to confirm that the enemies on its
 * platforms carry the name of that level's world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/levels/LevelEnemyPrefabs.hpp"
#include "engine/core/Resources.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/levels/Enemies/BodyPartsRipOff.hpp"
#include "game/levels/Enemies/Boss.hpp"
#include "game/levels/Enemies/BreakingHead.hpp"
#include "game/levels/Enemies/ColoringAtDeath.hpp"
#include "game/levels/Enemies/Helmet.hpp"
#include "game/levels/Enemies/States/EnemyStateMachine.hpp"
#include "engine/physics/Puppet.hpp"
#include "engine/physics/PuppetBuilder.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/levels/Enemies/EnemyBodyPart.hpp"
#include "game/levels/Enemies/EnemyMovement.hpp"
#include "levels/PlatformsFixture.hpp"

namespace level_flow_test {
namespace {

using content::levels::BossEnemyPath;
using content::levels::CommonEnemyPaths;
using content::levels::ResolveEnemyTemplate;
using LevelGame::Configs::SkyBoxes;
namespace Enemies = LevelGame::Enemies;

// These names are passed to CommonEnemyPaths and BossEnemyPath, so a world left out of this list
// has its templates unchecked by the first test.
constexpr std::array<const char*, 4> Worlds = {"Default", "Future", "Past", "Fantasy"};

// This is the world-space height of the head's body, not a height above the feet, so comparing two
// enemies assumes both stand at the same level.
float HeadHeight(const Enemies::Enemy& enemy) {
    return enemy.Puppet->part(engine::PuppetBuilder::Index(engine::HumanPart::Head)).Body->transform().position().y;
}

// Every part of a template is wired as the body-part rules need it.
void ExpectWired(Enemies::CommonEnemy& enemy, const std::string& path) {
    // Adds the template's path to every failure below. A failed ASSERT in this helper leaves only
    // the helper, and the calling test goes on.
    SCOPED_TRACE(path);
    EXPECT_GT(enemy.health, 0.0f);
    ASSERT_TRUE(enemy.Puppet);
    EXPECT_EQ(enemy.Puppet->mode(), engine::PuppetMode::Kinematic);
    ASSERT_TRUE(enemy.stateMachine && enemy.enemyAnimation && enemy.enemyMovement && enemy.coloringAtDeath);
    // The links must run both ways: the enemy holds its state machine, and the state machine
    // points back at this same enemy.
    EXPECT_EQ(enemy.stateMachine->EnemyScript.Get(), &enemy);
    EXPECT_TRUE(enemy.TruePosition);
    EXPECT_TRUE(enemy.enemyMovement->EnemyPosition);
    int heads = 0;
    for (const engine::PuppetPart& part : enemy.Puppet->parts()) {
        auto* receiver = part.Body->GetComponent<Enemies::EnemyBodyPart>();
        ASSERT_NE(receiver, nullptr) << part.Name;
        EXPECT_EQ(receiver->enemy.Get(), &enemy) << part.Name;
        EXPECT_EQ(receiver->rb.Get(), part.Body.Get()) << part.Name;
        // The flag adds 0 or 1, so the total checked after the loop demands exactly one head among
        // the parts.
        heads += receiver->IsHead();
        // Checks both directions: a part marked as rippable must have its rip-off piece, and a
        // part without the mark must have none.
        EXPECT_EQ(receiver->canRiped, receiver->bodyParts() != nullptr) << part.Name;
    }
    EXPECT_EQ(heads, 1);
    const auto limbs = enemy.entity().GetComponentsInChildren<Enemies::BodyPartsRipOff>(true);
    ASSERT_EQ(limbs.size(), 4u);
    for (const auto* limb : limbs) {
        ASSERT_TRUE(limb->bodyPart);
        // The loose copy of the limb has its own rigidbody and has to start inactive, or it would
        // show and move while the limb is still attached.
        EXPECT_FALSE(limb->bodyPart->activeSelf());
        EXPECT_NE(limb->bodyPart->GetComponent<engine::Rigidbody>(), nullptr);
        EXPECT_TRUE(limb->bodyPartMesh);
        EXPECT_FALSE(limb->bones.empty());
    }
    Enemies::BreakingHead* head = enemy.breakingHead();
    ASSERT_NE(head, nullptr);
    EXPECT_GE(head->headParts.size(), 4u);
    // Head fragments start hidden for the same reason: a fresh enemy shows its whole head.
    for (const auto& fragment : head->headParts) EXPECT_FALSE(fragment->entity().activeSelf());
    EXPECT_FALSE(enemy.coloringAtDeath->_skinnedMeshRenderers.empty());
    EXPECT_TRUE(enemy.coloringAtDeath->greyMaterial);
    // The path decides whether a helmet is expected, so a template with a helmet needs "Helmet" in
    // its name, with that capital, and one without must not have it.
    const bool helmeted = path.find("Helmet") != std::string::npos;
    auto*      helmet   = enemy.entity().GetComponentInChildren<Enemies::Helmet>();
    EXPECT_EQ(helmet != nullptr, helmeted);
    if (helmet) {
        EXPECT_GE(helmet->rbList.size(), 3u);
    }
}

TEST_F(LevelFlowTest, EveryWorldHasSeveralCommonEnemiesAndABiggerTougherBoss) {
    for (const char* world : Worlds) {
        const std::vector<std::string> commons = CommonEnemyPaths(world);
        ASSERT_GE(commons.size(), 3u) << world;
        std::vector<float> heights;
        // Running maxima over the world's commons, which set the bar for its boss further down.
        float              strongest = 0.0f, tallest = 0.0f;
        for (const std::string& path : commons) {
            auto* enemy = World().Instantiate(path).GetComponent<Enemies::CommonEnemy>();
            ASSERT_NE(enemy, nullptr) << path;
            // A boss is also found when asking for a CommonEnemy, so this cast is what shows that
            // the common list holds no boss.
            EXPECT_EQ(dynamic_cast<Enemies::Boss*>(enemy), nullptr) << path;
            ExpectWired(*enemy, path);
            strongest = std::max(strongest, enemy->health);
            tallest   = std::max(tallest, HeadHeight(*enemy));
            heights.push_back(HeadHeight(*enemy));
        }
        // The gap between the tallest and shortest common must exceed 0.1, so variants that differ
        // only in looks are not enough.
        EXPECT_GT(*std::max_element(heights.begin(), heights.end()) - *std::min_element(heights.begin(), heights.end()), 0.1f)
            << world << ": commons come in several sizes";
        const std::string boss  = BossEnemyPath(world);
        // Looked up as a CommonEnemy and then cast; the cast gives null if the template carries an
        // ordinary enemy.
        auto*             enemy = dynamic_cast<Enemies::Boss*>(World().Instantiate(boss).GetComponent<Enemies::CommonEnemy>());
        ASSERT_NE(enemy, nullptr) << boss;
        ExpectWired(*enemy, boss);
        // The boss is measured against the strongest common, not the average: if that one has 10
        // health, the boss needs more than 20.
        EXPECT_GT(enemy->health, strongest * 2.0f) << boss;
        EXPECT_GT(HeadHeight(*enemy), tallest + 0.3f) << boss;
    }
}

// One lookup: the name as a level writes it, the level's sky, the enemy's index, and the template
// path that must come out.
struct Resolution {
    std::string Named;
    SkyBoxes    Sky;
    int         Index;
    std::string Expected;
};

TEST_F(LevelFlowTest, WorldNeutralEnemyNamesTakeTheLookOfTheLevelsWorld) {
    const std::string prefix = content::levels::LevelEnemiesPrefix;
    // Day, Night and Sunset all map to the Default world. The index picks among a world's commons
    // and wraps, so index 3 in Past gives the plain CommonPast again, while bosses ignore it.
    // Concrete names pass through unchanged, even BossPast under a Future sky or a path outside
    // the level enemies.
    const std::vector<Resolution> cases = {
        {content::levels::StandInEnemyPath, SkyBoxes::Day, 0, prefix + "CommonDefault"},
        {content::levels::StandInEnemyPath, SkyBoxes::Night, 1, prefix + "CommonDefaultSmall"},
        {content::levels::AnyCommonEnemyPath, SkyBoxes::Future, 2, prefix + "CommonFutureHelmet"},
        {content::levels::AnyCommonEnemyPath, SkyBoxes::Past, 3, prefix + "CommonPast"},
        {content::levels::AnyBossEnemyPath, SkyBoxes::Fantasy, 5, prefix + "BossFantasy"},
        {content::levels::AnyBossEnemyPath, SkyBoxes::Sunset, 0, prefix + "BossDefault"},
        {prefix + "BossPast", SkyBoxes::Future, 0, prefix + "BossPast"},
        {"Tests/CountingEnemy", SkyBoxes::Day, 0, "Tests/CountingEnemy"},
    };
    for (const Resolution& c : cases)
        EXPECT_EQ(ResolveEnemyTemplate(c.Named, c.Sky, c.Index), c.Expected) << c.Named << " " << static_cast<int>(c.Sky);
}

TEST_F(LevelFlowTest, EveryShippedLevelPlacesTheEnemiesOfItsWorld) {
    const LevelGame::Configs::LevelConfigs configs = content::levels::LoadLevelConfigs();
    // Counts the enemies seen, so that empty configs or empty platforms cannot let the test pass
    // without checking anything.
    int placed = 0;
    for (const auto& mode : configs.LevelsModes)
        for (const auto& cluster : mode.LevelClusters)
            for (const auto& level : cluster.LevelConfigs) {
                engine::Entity& root   = World().Instantiate(level.LevelTemplate);
                // The sky box decides the world, and its name must appear somewhere in each placed
                // enemy's entity name.
                const auto      world  = std::string(content::levels::EnemyWorld(level.SkyBox));
                auto&           manager = *root.GetComponent<LevelGame::Managers::PlatformsManager>();
                for (const auto& list : manager.Enemies)
                    for (const auto& enemy : *list) {
                        ASSERT_TRUE(enemy) << level.LevelTemplate;
                        // Bosses pass this cast as well, so one loop covers both kinds of enemy.
                        auto* common = dynamic_cast<Enemies::CommonEnemy*>(enemy.Get());
                        ASSERT_NE(common, nullptr) << level.LevelTemplate;
                        EXPECT_NE(common->entity().name().find(world), std::string::npos)
                            << level.LevelTemplate << " places " << common->entity().name();
                        ++placed;
                    }
                // Each level is removed and a frame stepped before the next is built, so levels do
                // not pile up in the shared world.
                World().Destroy(root);
                World().Frames(1);
            }
    EXPECT_GT(placed, 0);
}

} // namespace
} // namespace level_flow_test
