/*
 * Checks the spawning of enemy groups: which configuration comes next, which deaths call for
 * another group, who hears of a death in what order, and where a group is placed. The fixture runs
 * the real spawner on fake static data and gathers the groups it announces, and killing a trigger
 * enemy is what drives the sequence on. The tests of placement mostly call the static point
 * functions directly, sampling them many times from a fixed random seed against limits of radius,
 * angle and area. The last test covers the position that a group reports for its marker.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "EnemySideSupport.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/World.hpp"
#include "game/arena/Services/BehavioursProvider/BehavioursProvider.hpp"
#include "game/arena/EnemyGroup/SpawnArea.hpp"
#include "game/arena/Services/GroupSpawner/GroupSpawnerService.hpp"

namespace {

using Characters::Enemy::Enemy;
using EnemyGroup::Group;
using engine::Vector3;
using Services::GroupSpawner::GroupConfig;
using Services::GroupSpawner::GroupSpawnerService;

class GroupSpawnerTest : public testing::Test {
protected:
    engine::World                                       world;
    enemy_side::FakeStaticData                          staticData;
    Services::BehavioursProvider::BehavioursProvider    provider;
    // Declared after the static data and the provider, whose addresses it is given, so it is
    // destroyed before them.
    std::unique_ptr<GroupSpawnerService>                spawner;
    std::vector<Group*>                                 spawned;
    engine::Entity*                                     player = nullptr;
    // Deaths here must not feed an experience service left behind by an earlier test's start-up.
    enemy_side::ScopedService<Services::Experience::IExperienceService> experience{
        std::make_shared<enemy_side::FakeExperienceService>()};

    void SetUp() override {
        // A fixed seed makes the random picks and positions the same on each run, so a failure can
        // be repeated.
        engine::Random::InitState(7);
        enemy_side::RegisterPlainGroup("Tests/Groups/Three", 3);
        enemy_side::RegisterPlainGroup("Tests/Groups/Five", 5);
        staticData.Spawner.SpawnerConfig = {12.0f, 8.0f, 90.0f};
        player = &world.CreateEntity("Player");
        provider.SetPlayerTransform(&player->transform());
    }

    // Configurations told apart by the health they give a base of 10.
    void UseGroups(std::vector<GroupConfig> groups) {
        // The list is filled before the spawner is made. Each call builds a new spawner that
        // starts at the first configuration, but the groups gathered so far stay in spawned, so a
        // test that calls this in a loop has to clear them.
        staticData.Groups.Groups = std::move(groups);
        spawner = std::make_unique<GroupSpawnerService>(&staticData, &provider);
        spawner->OnGroupSpawned().Subscribe([this](Group* group) { spawned.push_back(group); });
    }

    // One enemy speaks for the whole group, since the coefficient applies to all of them alike.
    // The group must not be empty.
    static float MaxHealthOf(const Group& group) { return group.Enemies().front()->Health()->Max(); }
};

TEST_F(GroupSpawnerTest, GroupsUseTheConfigurationsInOrderThenTheLastOneForEver) {
    UseGroups({{"Tests/Groups/Three", 0.0f, 1}, {"Tests/Groups/Three", 1.0f, 1}, {"Tests/Groups/Three", 2.0f, 1}});
    spawner->SpawnNextGroup();
    // Each group has one trigger, and killing the newest group's trigger brings the next: 1 + 5 =
    // 6 groups. back() is looked up afresh on each turn, as the kill itself appends to the list.
    for (int i = 0; i < 5; ++i) enemy_side::Kill(*spawned.back()->TriggerEnemies().front());

    std::vector<float> healths;
    for (const Group* group : spawned) healths.push_back(MaxHealthOf(*group));
    // Health is 10 * (1 + coefficient): 10, 20 and 30 for the three entries, then 30 for each
    // group past the end of the list.
    EXPECT_EQ(healths, (std::vector<float>{10.0f, 20.0f, 30.0f, 30.0f, 30.0f, 30.0f}));
}

TEST_F(GroupSpawnerTest, HealthCoefficientScalesTheBaseHealth) {
    UseGroups({{"Tests/Groups/Three", 0.5f, 1}});
    spawner->SpawnNextGroup();
    for (const Enemy* enemy : spawned[0]->Enemies()) {
        // 10 * (1 + 0.5) = 15, and the enemy starts full: a scaled maximum alone would leave it
        // hurt from the start.
        EXPECT_FLOAT_EQ(enemy->Health()->Max(), 15.0f);
        EXPECT_FLOAT_EQ(enemy->Health()->Current(), 15.0f);
    }
}

TEST_F(GroupSpawnerTest, TriggerEnemiesAreDistinctAndAllOfThemWhenTheCountReachesTheGroup) {
    struct Case {
        int TriggersCount;
        int Expected;
    };
    // Asking for 5 triggers in a group of 3 gives 3, so the count is capped at the group's size.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{5, 3}}) {
        spawned.clear();
        UseGroups({{"Tests/Groups/Three", 0.0f, c.TriggersCount}});
        spawner->SpawnNextGroup();
        std::vector<Enemy*> triggers = spawned[0]->TriggerEnemies();
        EXPECT_EQ(static_cast<int>(triggers.size()), c.Expected) << c.TriggersCount;
        // std::unique only finds neighbours, so the copy is sorted first. Getting the end back
        // means that no enemy was picked twice.
        std::sort(triggers.begin(), triggers.end());
        EXPECT_EQ(std::unique(triggers.begin(), triggers.end()), triggers.end()) << c.TriggersCount;
    }
}

TEST_F(GroupSpawnerTest, AGroupOfFiveWithTwoTriggersSpawnsTwoGroupsAndDeactivatesAtTheFifthDeath) {
    UseGroups({{"Tests/Groups/Five", 0.0f, 2}, {"Tests/Groups/Three", 0.0f, 0}});
    spawner->SpawnNextGroup();
    // Refers to the group itself and not to a place in the list, so it stays valid when the list
    // grows during the kills.
    Group& group       = *spawned[0];
    int    deactivated = 0;
    group.OnDeactivated.Subscribe([&](Group* which) {
        EXPECT_EQ(which, &group);
        ++deactivated;
    });

    for (Enemy* enemy : group.Enemies()) {
        EXPECT_TRUE(group.IsActive());
        EXPECT_EQ(deactivated, 0);
        enemy_side::Kill(*enemy);
    }
    // The first group and one more for each of its two triggers: 1 + 2 = 3. The later groups have
    // no triggers, so the number does not depend on which enemies were picked.
    EXPECT_EQ(spawned.size(), 3u);
    EXPECT_EQ(deactivated, 1);
    EXPECT_FALSE(group.IsActive());
    EXPECT_EQ(group.DeadEnemiesCount(), 5);
}

// The order the run relies on: the next group comes first, then this group counts the death, then
// whoever listened from the group-spawned notice (the targets observer).
TEST_F(GroupSpawnerTest, ATriggerDeathSpawnsThenCountsThenReachesLaterListeners) {
    // With three triggers in a group of three any enemy is a trigger, so the one killed below is
    // sure to spawn.
    UseGroups({{"Tests/Groups/Three", 0.0f, 3}});
    std::vector<std::string> order;
    spawner->OnGroupSpawned().Subscribe([&](Group* group) {
        order.push_back("spawned");
        // Subscribing inside the notice puts this listener behind those the group and the spawner
        // attached earlier. The group pointer is captured by value because the parameter is gone
        // when the death comes.
        for (Enemy* enemy : group->Enemies())
            enemy->OnDisabled().Subscribe([&order, group](Characters::Enemy::ITarget* target) {
                order.push_back("observer sees count " + std::to_string(group->DeadEnemiesCount()) +
                                (target->IsActive() ? " alive" : " dead"));
            });
    });
    spawner->SpawnNextGroup();
    Group& first = *spawned[0];
    order.clear();

    enemy_side::Kill(*first.Enemies()[1]);
    // A count of 0 here would mean that listeners hear of a death before the group has counted it.
    EXPECT_EQ(order, (std::vector<std::string>{"spawned", "observer sees count 1 dead"}));
}

TEST_F(GroupSpawnerTest, ClearDetachesOldGroupsAndStartsAgainWithTheFirstConfiguration) {
    UseGroups({{"Tests/Groups/Three", 0.0f, 3}, {"Tests/Groups/Three", 1.0f, 3}});
    spawner->SpawnNextGroup();
    spawner->SpawnNextGroup();
    Group& old = *spawned[0];
    spawner->Clear();

    // All three enemies of the old group are triggers, so this death would add a third group if
    // the spawner were still listening.
    enemy_side::Kill(*old.Enemies()[0]);
    EXPECT_EQ(spawned.size(), 2u);
    spawner->SpawnNextGroup();
    // Health 10 belongs to the first configuration. Without the restart the third spawn would use
    // the last one and give 20.
    EXPECT_FLOAT_EQ(MaxHealthOf(*spawned.back()), 10.0f);
}

TEST_F(GroupSpawnerTest, AnEmptyGroupListIsAConfigurationError) {
    UseGroups({});
    try {
        spawner->SpawnNextGroup();
        FAIL() << "spawned from an empty list";
    } catch (const std::logic_error& error) {
        // std::out_of_range is a logic_error too, so the type alone could come from a plain failed
        // index. The text must name the asset to mend.
        EXPECT_NE(std::string(error.what()).find("StaticData/Groups/Groups_01"), std::string::npos);
    }
}

TEST_F(GroupSpawnerTest, GroupsFaceThePlayerFromTheSpawnPoint) {
    UseGroups({{"Tests/Groups/Three", 0.0f, 1}});
    player->transform().SetPosition(Vector3(3.0f, 0.0f, -2.0f));
    spawner->SpawnNextGroup();
    const engine::Transform& root = spawned[0]->transform();
    EXPECT_EQ(root.position().y, 0.0f);
    // Taken from the group's own position to the player, because the group stands somewhere in a
    // fan and not straight ahead.
    const Vector3 toPlayer = (player->transform().position() - root.position()).normalized();
    EXPECT_LT(Vector3::Angle(root.forward(), toPlayer), 0.01f);
}

// ---- groups inside the walls, and never near the player

struct WallCase {
    const char* Name;
    Vector3     Player;
    Vector3     Facing;
    bool        FanReachesInside; // some point of the fan lies inside the area
};

// The arena as shipped: walls at 30, groups kept 4.5 inside them, a ring from 16 to 19 and a 90 degree fan.
class SpawnInsideTest : public testing::TestWithParam<WallCase> {
protected:
    static constexpr float MinRadius = 16.0f, MaxRadius = 19.0f, AngleLimit = 90.0f;
    engine::World          world;
    EnemyGroup::SpawnArea* area = nullptr;

    void SetUp() override {
        engine::Random::InitState(5);
        // The sizes are half extents from the centre: 30 - 4.5 = 25.5 in both directions.
        area = &world.CreateEntity("SpawnArea").AddComponent<EnemyGroup::SpawnArea>(25.5f, 25.5f);
    }
};

TEST_P(SpawnInsideTest, EverySpawnLiesInsideTheWallsAndAtLeastTheMinimumRadiusAway) {
    const WallCase& c      = GetParam();
    // The corner cases give (1, 0, 1) and its opposite, which are not of unit length.
    const Vector3   facing = c.Facing.normalized();
    for (int i = 0; i < 400; ++i) {
        const Vector3 at = GroupSpawnerService::SpawnPointInside(*area, c.Player, facing, MinRadius, MaxRadius, AngleLimit);
        ASSERT_TRUE(area->Contains(at)) << c.Name << " " << at.x << ", " << at.z;
        EXPECT_EQ(at.y, 0.0f);
        const Vector3 flat(at.x - c.Player.x, 0.0f, at.z - c.Player.z);
        // The thousandth of slack on both radii is for float rounding; the area check above has
        // none.
        ASSERT_GE(flat.magnitude(), MinRadius - 1e-3f) << c.Name;
        ASSERT_LE(flat.magnitude(), MaxRadius + 1e-3f) << c.Name;
        // Half the limit lies on either side of the facing, 45 degrees here. Where the fan misses
        // the area the angle has to give way, but the radii and the area still hold.
        if (c.FanReachesInside) {
            ASSERT_LE(Vector3::Angle(facing, flat), AngleLimit / 2.0f + 0.05f) << c.Name;
        }
    }
}

// Some players stand at 27 or 29, beyond the groups' limit of 25.5 but inside the walls at 30.
// Facing the north wall from z = 24, even the edge of the fan reaches 24 + 16 * cos 45 = 35.3 and
// stays outside, hence false; looking along that wall from z = 22, the point straight ahead is
// inside.
INSTANTIATE_TEST_SUITE_P(
    Arena, SpawnInsideTest,
    testing::Values(WallCase{"centre", Vector3(0, 0, 0), Vector3::forward, true},
                    WallCase{"east wall, facing it", Vector3(27, 0, 3), Vector3::right, false},
                    WallCase{"west wall, facing it", Vector3(-27, 0, -6), Vector3::left, false},
                    WallCase{"north wall, facing it", Vector3(4, 0, 24), Vector3::forward, false},
                    WallCase{"south wall, facing it", Vector3(0, 0, -29), Vector3::back, false},
                    WallCase{"north wall, facing along it", Vector3(-10, 0, 22), Vector3::right, true},
                    WallCase{"north-east corner, facing out", Vector3(29, 0, 29), Vector3(1, 0, 1), false},
                    WallCase{"south-west corner, facing out", Vector3(-24, 0, -24), Vector3(-1, 0, -1), false}),
    [](const testing::TestParamInfo<WallCase>& info) {
        // GoogleTest takes letters, digits and underscores in these names, so spaces, commas and
        // dashes are dropped: "east wall, facing it" becomes "eastwallfacingit". Two cases must
        // not end up with the same name.
        std::string name;
        for (const char* p = info.param.Name; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

// A player backed against the east wall and facing it: no point of the fan lies inside, so the group
// takes the point of the ring inside the walls nearest to the fan, here 31 degrees past its right edge,
// where the ring first clears the wall.
TEST_F(GroupSpawnerTest, WhereTheFanLiesBeyondTheWallsTheGroupTakesTheRingPointNearestToIt) {
    UseGroups({{"Tests/Groups/Three", 0.0f, 1}});
    engine::Entity& areaEntity = world.CreateEntity("SpawnArea");
    areaEntity.transform().SetPosition(Vector3(1.0f, 0.0f, -1.0f));
    // Centred on (1, -1), the area spans x from -9 to 11 and z from -7 to 5. The player at x = 9
    // has 2 units left in front.
    const auto& area = areaEntity.AddComponent<EnemyGroup::SpawnArea>(10.0f, 6.0f);
    player->transform().SetPosition(Vector3(9.0f, 0.0f, 2.0f));
    player->transform().SetRotation(engine::Quaternion::LookRotation(Vector3::right));
    for (int i = 0; i < 20; ++i) {
        spawner->SpawnNextGroup();
        const Vector3 at = spawned.back()->transform().position();
        EXPECT_TRUE(area.Contains(at)) << i;
        const Vector3 flat(at.x - 9.0f, 0.0f, at.z - 2.0f);
        EXPECT_GE(flat.magnitude(), 8.0f - 1e-3f) << i;
        // Positive means to the right of the facing. At radius 8 the ring clears x = 11 where
        // cos(angle) = 2 / 8, at about 75.5 degrees, with z = 2 - 7.75 = -5.75 still inside. On
        // the left the same angle gives z = 9.75, beyond the limit of 5.
        const float side = Vector3::SignedAngle(Vector3::right, flat, Vector3::up);
        EXPECT_GT(side, 75.0f) << i;
        EXPECT_LT(side, 77.0f) << i;
        const Vector3 toPlayer = (player->transform().position() - at).normalized();
        EXPECT_LT(Vector3::Angle(spawned.back()->transform().forward(), toPlayer), 0.01f); // facing from where it is
    }
}

// An area the ring cannot meet at all (a level built wrong): the group still appears inside it.
TEST(SpawnPointInside, AnAreaTheRingMissesStillHoldsTheGroup) {
    engine::World world;
    engine::Random::InitState(2);
    const auto&   area = world.CreateEntity("SpawnArea").AddComponent<EnemyGroup::SpawnArea>(2.0f, 2.0f);
    // The farthest corner is about 2.8 from the player and the ring begins at 8, so both rules
    // cannot hold. The area wins over the distance.
    const Vector3 at   = GroupSpawnerService::SpawnPointInside(area, Vector3::zero, Vector3::forward, 8.0f, 12.0f, 90.0f);
    EXPECT_TRUE(area.Contains(at));
}

TEST(SpawnArea, KeepsPointsInsideAndRejectsBadSizes) {
    engine::World   world;
    engine::Entity& entity = world.CreateEntity("SpawnArea");
    entity.transform().SetPosition(Vector3(2.0f, 5.0f, 0.0f));
    const auto& area = entity.AddComponent<EnemyGroup::SpawnArea>(3.0f, 1.0f);
    struct Case {
        Vector3 In, Out;
    };
    // Half sizes 3 and 1 around (2, 0) allow x from -1 to 5 and z from -1 to 1, the edges
    // included. An x of 9 is pulled back to 5, while y passes through unchanged although the
    // entity stands at height 5.
    for (const Case& c : {Case{{2.5f, 0.0f, 0.5f}, {2.5f, 0.0f, 0.5f}}, Case{{9.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}},
                          Case{{-4.0f, 1.0f, -3.0f}, {-1.0f, 1.0f, -1.0f}}, Case{{5.0f, 0.0f, 1.0f}, {5.0f, 0.0f, 1.0f}}}) {
        const Vector3 out = area.Keep(c.In);
        EXPECT_FLOAT_EQ(out.x, c.Out.x);
        EXPECT_FLOAT_EQ(out.y, c.Out.y);
        EXPECT_FLOAT_EQ(out.z, c.Out.z);
    }
    // NaN is false in any comparison, so a plain test for negative sizes would let it through; it
    // is tried beside the infinite one.
    for (float bad : {-1.0f, std::nanf(""), INFINITY})
        EXPECT_THROW(entity.AddComponent<EnemyGroup::SpawnArea>(bad, 1.0f), std::invalid_argument);
}

// ---- the spawn fan

struct FanCase {
    Vector3 Player;
    float   FacingDegrees; // about the up axis, from +z
    float   MinRadius, MaxRadius, AngleLimit;
};

// Checks the plain fan without an area, so nothing here may move a point to another angle.
class SpawnPointTest : public testing::TestWithParam<FanCase> {};

TEST_P(SpawnPointTest, PointsLieOnTheGroundBetweenTheRadiiWithinHalfTheAngle) {
    const FanCase& c = GetParam();
    engine::Random::InitState(11);
    const Vector3 facing = engine::Quaternion::AngleAxis(c.FacingDegrees, Vector3::up) * Vector3::forward;
    bool          left = false, right = false;
    for (int i = 0; i < 500; ++i) {
        const Vector3 at = GroupSpawnerService::SpawnPoint(c.Player, facing, c.MinRadius, c.MaxRadius, c.AngleLimit);
        EXPECT_EQ(at.y, 0.0f);
        Vector3 flat = at - c.Player;
        // One case has its player at height 1.5 while the points lie at 0; the height must not
        // count towards the radius or the angle.
        flat.y       = 0.0f;
        EXPECT_GE(flat.magnitude(), c.MinRadius - 1e-3f);
        EXPECT_LE(flat.magnitude(), c.MaxRadius + 1e-3f);
        EXPECT_LE(Vector3::Angle(facing, flat), c.AngleLimit / 2.0f + 0.05f);
        const float side = Vector3::SignedAngle(facing, flat, Vector3::up);
        // A degree of margin on either side keeps rounding around straight ahead from passing for
        // a spread.
        left             = left || side < -1.0f;
        right            = right || side > 1.0f;
    }
    // A fan of zero width has no sides, so the spread is not asked of it.
    if (c.AngleLimit > 0.0f) {
        EXPECT_TRUE(left && right) << "both sides of the fan are used";
    }
}

// Besides common fans these cover a player above the ground, equal radii that leave a single
// distance, and an angle of zero.
INSTANTIATE_TEST_SUITE_P(Fans, SpawnPointTest,
                         testing::Values(FanCase{Vector3(0, 0, 0), 0.0f, 16.0f, 19.0f, 90.0f},
                                         FanCase{Vector3(5, 0, -3), 130.0f, 8.0f, 12.0f, 120.0f},
                                         FanCase{Vector3(2, 1.5f, 2), -45.0f, 10.0f, 10.0f, 30.0f},
                                         FanCase{Vector3(-4, 0, 7), 200.0f, 9.0f, 14.0f, 0.0f}));

TEST(SpawnPoint, AZeroAngleSpawnsStraightAhead) {
    engine::Random::InitState(3);
    for (int i = 0; i < 50; ++i) {
        const Vector3 at = GroupSpawnerService::SpawnPoint(Vector3(1, 0, 1), Vector3::right, 5.0f, 6.0f, 0.0f);
        EXPECT_NEAR(at.z, 1.0f, 1e-4f);
        // The nearest point ahead lies at x = 1 + 5 = 6, and z keeps the player's 1.
        EXPECT_GE(at.x, 6.0f - 1e-4f);
    }
}

// ---- the group's position, for its warning marker

TEST_F(GroupSpawnerTest, GroupPositionIsTheNearestLivingEnemyAndZeroWhenAllAreDead) {
    // No triggers, so the deaths below add no new groups.
    UseGroups({{"Tests/Groups/Three", 0.0f, 0}});
    spawner->SpawnNextGroup();
    Group&              group   = *spawned[0];
    std::vector<Enemy*> enemies = group.Enemies();
    group.transform().SetPositionAndRotation(Vector3::zero, engine::Quaternion::identity); // exact distances for the tie
    // From here the first two enemies are both 10 away and the third 30, which makes the tie that
    // the first check needs.
    player->transform().SetPosition(Vector3(100.0f, 0.0f, 0.0f));
    enemies[0]->transform().SetPosition(Vector3(90.0f, 0.0f, 0.0f));
    enemies[1]->transform().SetPosition(Vector3(110.0f, 0.0f, 0.0f));
    enemies[2]->transform().SetPosition(Vector3(100.0f, 0.0f, 30.0f));
    EXPECT_EQ(group.Position(), Vector3(110.0f, 0.0f, 0.0f)) << "on a tie the later enemy wins";

    enemy_side::Kill(*enemies[1]);
    // With one of the tied pair dead, the other is nearest at 10; a dead enemy no longer takes
    // part.
    EXPECT_EQ(group.Position(), Vector3(90.0f, 0.0f, 0.0f));
    enemy_side::Kill(*enemies[0]);
    enemy_side::Kill(*enemies[2]);
    // Zero is the answer for having no living enemy, so a caller cannot tell it from an enemy
    // standing at the origin.
    EXPECT_EQ(group.Position(), Vector3::zero);
}

} // namespace
