// What a fight leaves on the floor goes again: torn-off limbs, hidden bodies, spent groups and
// pieces, so that a long run holds no more entities than a short one; only shields wait for the player.
#include "content/AssetsDir.hpp"
#include <gtest/gtest.h>

#include "EnemySideSupport.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "game/arena/Characters/Enemy/EnemyBodyPart.hpp"
#include "game/arena/Characters/Enemy/EnemyBodyPartRipOff.hpp"
#include "game/arena/ExperienceLogic/ExperiencePiece.hpp"
#include "game/arena/ShieldLogic/ShieldLoot.hpp"

namespace {

using namespace Characters::Enemy;
using engine::Vector3;

// A floor and the shipped assets, with groups spawned from their templates. Times are counted from
// the hit, and each is bracketed by one check shortly before the thing should go and one shortly
// after.
class DebrisTest : public testing::Test {
protected:
    engine::World                                                       world;
    std::shared_ptr<enemy_side::FakeExperienceService>                  experience = std::make_shared<enemy_side::FakeExperienceService>();
    // Declared after `experience`, which initialises it: members are built in the order of
    // declaration.
    enemy_side::ScopedService<Services::Experience::IExperienceService> experienceSlot{experience};

    void SetUp() override {
        engine::Resources::SetAssetRoot(CONTENT_ASSETS_DIR);
        // The box is centred half a unit down and one unit thick, so its top is at y = 0. It
        // reaches 40 units each way, well past the groups' spot at z = 10.
        engine::Entity& floor = world.CreateEntity("Floor");
        floor.transform().SetPosition(Vector3(0, -0.5f, 0));
        floor.AddComponent<engine::BoxCollider>(Vector3(80, 1, 80));
    }

    // Health is worked out here by hand for every enemy, and two frames pass before the group is
    // handed over. The returned reference dies with the group, which removes itself once spent, so
    // a test that outlasts it must watch through a Ref.
    EnemyGroup::Group& SpawnGroup(const char* path = "Prefabs/Groups/WalkerTrio") {
        engine::Entity& root = world.Instantiate(engine::Resources::GetPrefab(path), Vector3(0, 0, 10), engine::Quaternion::identity);
        auto&           group = *root.GetComponent<EnemyGroup::Group>();
        group.Construct(nullptr, 1);
        for (Enemy* enemy : group.Enemies()) enemy->entity().GetComponent<EnemyHealth>()->CalculateHealth(0.0f);
        world.Frames(2);
        return group;
    }

    // Looks down two levels, limb then part, and dereferences each step unchecked: a misspelt name
    // crashes instead of failing an expectation. Torso and Head hang directly under Ragdoll and
    // are reached without this helper.
    static EnemyBodyPart& Part(Enemy& enemy, const char* limb, const char* part) {
        return *enemy.transform().Find("Ragdoll")->Find(limb)->Find(part)->entity().GetComponent<EnemyBodyPart>();
    }

    // Tears a leg off, then kills with a torso hit; the piece it drops is picked up at once.
    void TearAndKill(Enemy& enemy) {
        // The leg goes first, while the enemy is alive, with a hit too weak to kill; the torso hit
        // of 1000 then finishes it.
        Part(enemy, "Leg.L", "UpperLeg.L").Hit(1.0f, Vector3(0, 2, 0));
        enemy.transform().Find("Ragdoll")->Find("Torso")->entity().GetComponent<EnemyBodyPart>()->Hit(1000.0f, Vector3::zero);
        // Picks up by sending the trigger notice directly, with the dead enemy's own controller as
        // the one entering. The search covers the whole world, so pieces lying about from other
        // enemies are taken too.
        for (ExperienceLogic::ExperiencePiece* piece : world.FindObjectsOfType<ExperienceLogic::ExperiencePiece>())
            engine::ComponentNotices::TriggerEnter(*piece, *enemy.GetComponent<engine::CharacterController>());
    }
};

TEST_F(DebrisTest, ALooseLimbLiesAboutForFourSecondsThenGoes) {
    Enemy&               enemy = *SpawnGroup().Enemies()[0];
    EnemyBodyPartRipOff& ripOff = *enemy.transform().Find("Ragdoll")->Find("Arm.R")->entity().GetComponent<EnemyBodyPartRipOff>();
    // Taken before the limb is torn off. The Ref reads null once the entity is destroyed, where a
    // plain pointer would dangle.
    engine::Ref<engine::Entity> loose(ripOff.LooseBodyPart());
    Part(enemy, "Arm.R", "LowerArm.R").Hit(1.0f, Vector3(0, 3, 0));
    ASSERT_TRUE(loose.Get() && loose->activeInHierarchy());

    // At 3.9 s the limb is still full size, so the shrinking has not begun. The next check, at 4.6
    // s, leaves 0.6 s after the four seconds for it to shrink and be destroyed.
    world.Seconds(3.9f);
    ASSERT_NE(loose.Get(), nullptr) << "still on the floor";
    EXPECT_EQ(loose->transform().localScale(), Vector3::one);
    world.Seconds(0.7f);
    EXPECT_EQ(loose.Get(), nullptr) << "shrunk away and gone";
    EXPECT_TRUE(enemy.IsActive()) << "the enemy it came from lives on";
}

TEST_F(DebrisTest, ASpentGroupLeavesAfterItsLastBodyIsHiddenNotBefore) {
    EnemyGroup::Group&              group = SpawnGroup();
    engine::Ref<engine::Entity>     root(&group.entity());
    const std::vector<Enemy*>       enemies = group.Enemies();
    TearAndKill(*enemies[0]);
    TearAndKill(*enemies[1]);
    // Longer than the two seconds a body stays shown, so both dead are hidden, yet the root must
    // remain for the third enemy's sake.
    world.Seconds(3.0f);
    ASSERT_NE(root.Get(), nullptr) << "one enemy still lives";
    EXPECT_FALSE(enemies[0]->entity().activeSelf()) << "its dead are hidden meanwhile";

    TearAndKill(*enemies[2]);
    // Just past the two seconds after the last death: the body is already hidden but the group
    // still exists. Half a second more, 2.6 s in all, and the root is gone. The enemies' pointers
    // must not be used after that.
    world.Seconds(2.1f);
    ASSERT_NE(root.Get(), nullptr);
    EXPECT_FALSE(enemies[2]->entity().activeSelf()) << "the last body is hidden first";
    world.Seconds(0.5f);
    EXPECT_EQ(root.Get(), nullptr);
}

// Kills with a direct head hit instead of TearAndKill, which would collect the piece at once. The
// checks at 44.5 s and 45.5 s bracket its lifetime.
TEST_F(DebrisTest, APieceNobodyPicksUpGoesAfterFortyFiveSeconds) {
    Enemy& enemy = *SpawnGroup().Enemies()[0];
    enemy.transform().Find("Ragdoll")->Find("Head")->entity().GetComponent<EnemyBodyPart>()->Hit(1000.0f, Vector3::zero);
    const auto pieces = world.FindObjectsOfType<ExperienceLogic::ExperiencePiece>();
    ASSERT_EQ(pieces.size(), 1u);
    engine::Ref<engine::Entity> piece(&pieces[0]->entity());
    world.Seconds(44.5f, 0.1f);
    EXPECT_NE(piece.Get(), nullptr);
    world.Seconds(1.0f, 0.1f);
    EXPECT_EQ(piece.Get(), nullptr);
}

// Round after round of groups killed with limbs torn off ends with the entities it started with.
TEST_F(DebrisTest, RoundsOfKillsLeaveNothingBehind) {
    world.Frames(1);
    // The baseline, taken with the floor in place and no group spawned yet.
    const std::size_t before = world.EntityCount();
    for (int round = 0; round < 4; ++round) {
        // Even rounds spawn the WalkerLine, odd rounds the Horde.
        EnemyGroup::Group& group = SpawnGroup(round % 2 ? "Prefabs/Groups/Horde" : "Prefabs/Groups/WalkerLine");
        for (Enemy* enemy : group.Enemies()) TearAndKill(*enemy);
        // Covers the slowest of the leftovers: a limb is gone by 4.6 s and a spent group by 2.6 s
        // after the last kill.
        world.Seconds(5.0f);
        const std::size_t lootLying = world.FindObjectsOfType<ShieldLogic::ShieldLoot>().size(); // the brutes' shields
        // Each shield left lying accounts for three entities, so two shields would allow `before`
        // + 6. Anything above that is a leak.
        EXPECT_EQ(world.EntityCount(), before + 3 * lootLying) << "round " << round;
    }
    // Untouched shields are the player's to pick up for as long as the run lasts.
    const std::size_t lying = world.FindObjectsOfType<ShieldLogic::ShieldLoot>().size();
    // Without a shield on the floor the checks below would pass while proving nothing.
    ASSERT_GT(lying, 0u);
    // Four times the life of an uncollected experience piece, so a shield with a similar timeout
    // would show up here.
    world.Seconds(180.0f, 0.1f);
    EXPECT_EQ(world.FindObjectsOfType<ShieldLogic::ShieldLoot>().size(), lying);
    EXPECT_EQ(world.EntityCount(), before + 3 * lying);
}

} // namespace
