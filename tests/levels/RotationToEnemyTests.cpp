/*
 * Checks where the runner aims and when its body turns. A level text with enemies at chosen
 * distances is registered and started through the runner fixture, then the target of
 * RotationToEnemy is compared with an enemy's aim point, the mean of them or the graffiti. The
 * target is picked again on a tick and not on every frame, so the order of killing, starting and
 * stepping time matters here.
 */
#include <gtest/gtest.h>

#include "levels/RunnerFixture.hpp"

namespace level_flow_test {
namespace {

using engine::Vector3;

// One platform whose enemies stand straight ahead of the player (at z -3) at the given distances, and
// sideways by their index, so each is told apart by its x.
std::string EnemiesAt(const std::vector<float>& distances) {
    std::string list;
    // The player stands at z -3, so a distance of 6 becomes z 3. The second enemy gets x 0.01, too
    // little to change which one is nearer.
    for (std::size_t i = 0; i < distances.size(); ++i)
        list += std::string(i ? "," : "") + "{\"Template\": \"" + CountingEnemyPath + "\", \"Position\": [" +
                std::to_string(static_cast<float>(i) * 0.01f) + ", 0, " + std::to_string(distances[i] - 3.0f) + "]}";
    return "{\"LevelReward\": 10, \"SkyBox\": \"Day\", \"Graffity\": [4, 2, 40], \"Platforms\": ["
           "{\"Position\": [0, 0, 0], \"Size\": [6, 1, 50], \"Path\": [[0, 0, -3]], \"Enemies\": [" + list + "]}]}";
}

class RotationTest : public RunnerTest {
protected:
    LevelGame::Player::RotationToEnemy& Rotation() { return *_player->GetComponent<LevelGame::Player::RotationToEnemy>(); }
    Vector3 EnemyAt(std::size_t index) { return (*Platforms().Enemies[0])[index]->AimPoint(); }
};

TEST_F(RotationTest, TheTargetFollowsThePairTheDangerTheMeanOrTheGraffiti) {
    struct Case {
        const char*        Rule;
        std::vector<float> Distances;
        int                Target; // index of the enemy aimed at; -1 the mean point; -2 the graffiti
    };
    // Three enemies are used where the distance of seven is to decide: with two, as in the first
    // row, the nearer one is chosen even at 10.
    const Case cases[] = {
        {"the nearer of two, however far", {12, 10}, 1},
        {"the nearest within seven", {6, 5, 20}, 1},
        {"none within seven: the mean at the player's height", {8, 9, 10}, -1},
        {"no enemy left: the graffiti", {5}, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Rule);
        NewWorld();
        StartRunOn(EnemiesAt(c.Distances));
        // The platform is cleared before the game starts, so the first choice of a target already
        // finds nobody.
        if (c.Target == -2) KillPlatform(0);
        Manager().StartGame();
        auto& rotation = Rotation();
        EXPECT_TRUE(rotation.isRotate);
        if (c.Target >= 0) {
            EXPECT_EQ(rotation.Target(), EnemyAt(static_cast<std::size_t>(c.Target)));
        } else if (c.Target == -1) {
            Vector3 mean;
            for (std::size_t i = 0; i < c.Distances.size(); ++i) mean += EnemyAt(i);
            mean /= static_cast<float>(c.Distances.size());
            // For 8, 9 and 10 the mean lies about 9 ahead of the player; its height is taken from
            // the player, not from the enemies.
            EXPECT_EQ(rotation.Target(), Vector3(mean.x, PlayerAt().y, mean.z));
        } else {
            EXPECT_EQ(rotation.Target(), Platforms().Graffity->transform().position());
            EXPECT_LT(Vector3::Distance(rotation.Target(), Vector3(4, 2, 40)), 3.0f) << "the painting of the graffiti placed there";
        }
    }
}

TEST_F(RotationTest, EnemiesDyingBetweenTicksKeepTheOldTargetUntilTheNextTick) {
    StartRunOn(EnemiesAt({6, 5, 20}));
    Manager().StartGame();
    const Vector3 nearest = EnemyAt(1);
    (*Platforms().Enemies[0])[1]->Kill();
    World().Seconds(0.5f);
    EXPECT_EQ(Rotation().Target(), nearest);
    // The tick falls between 0.5 and 1.1 seconds after the start.
    World().Seconds(0.6f);
    EXPECT_EQ(Rotation().Target(), EnemyAt(0)) << "the pair rule now: nearer of 6 and 20";
}

TEST_F(RotationTest, TheBodyTurnsTowardsTheTargetOnlyWhileStanding) {
    StartRunOn(EnemiesAt({6}));
    // An enemy off to the right.
    (*Platforms().Enemies[0])[0]->transform().SetPosition(Vector3(5, 0, -3));
    Manager().StartGame();
    World().Seconds(3.0f);
    // The enemy is straight to the right, so a finished turn brings forward.x close to 1.
    EXPECT_GT(_player->transform().forward().x, 0.9f);
    Rotation().isRotate = false;
    // The facing is stored before the enemy moves to the other side; with isRotate off, two
    // seconds must not change it at all.
    const auto facing   = _player->transform().rotation();
    (*Platforms().Enemies[0])[0]->transform().SetPosition(Vector3(-5, 0, -3));
    World().Seconds(2.0f);
    EXPECT_EQ(_player->transform().rotation(), facing);
}

} // namespace
} // namespace level_flow_test
