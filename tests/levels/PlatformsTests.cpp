/*
 * Drives the platforms manager through the game's global events and checks what it does to its
 * enemies and which events it raises in turn. Each test builds a level from a short list of enemy
 * counts, one number per platform, then raises events with a platform index or kills enemies
 * directly. Counting enemies show who was woken or stopped, while an EventLog and the captured log
 * show the rest.
 */
#include <gtest/gtest.h>

#include "levels/PlatformsFixture.hpp"

namespace level_flow_test {
namespace {

using LevelGame::GameEvents;
using LevelGame::Managers::PlatformsManager;

TEST_F(PlatformsTest, EachPlatformsListIsThePlatformsOwnList) {
    // Three platforms with 2, 0 and 3 enemies, the middle one a jump platform; that leaves two
    // progress steps.
    PlatformsManager& platforms = Build(LevelText({2, 0, 3}, {1}));
    ASSERT_EQ(platforms.Enemies.size(), 3u);
    // Compares addresses, not contents: the manager and the platform must share one list, so that
    // an enemy removed through one is gone for the other.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(platforms.Enemies[i].get(), platforms.Platforms[i]->Enemies.get());
    EXPECT_EQ(platforms.Enemies[2]->size(), 3u);
    EXPECT_EQ(platforms.pathParts.size(), 3u);
    EXPECT_TRUE(platforms.Graffity);
    EXPECT_EQ(platforms.ActivePlatformsCount, 2) << "the jump platform is no progress step";
}

TEST_F(PlatformsTest, ActivationWakesOnlyTheReachedPlatformAndLogsIt) {
    PlatformsManager& platforms = Build(LevelText({2, 3, 1}));
    GameEvents::ActivateLevelPartEnemy.Raise(1);

    for (CountingEnemy* enemy : EnemiesOf(platforms, 0)) EXPECT_FALSE(enemy->IsActive());
    for (CountingEnemy* enemy : EnemiesOf(platforms, 1)) EXPECT_EQ(enemy->Activations, 1);
    for (CountingEnemy* enemy : EnemiesOf(platforms, 2)) EXPECT_FALSE(enemy->IsActive());
    EXPECT_EQ(LogCount("activation part 1"), 1);
    EXPECT_EQ(platforms.PartLevel(), 1);
}

TEST_F(PlatformsTest, LandingOnAnEmptyLastPlatformEndsTheLevelAtOnce) {
    Build(LevelText({1, 0}));
    EventLog events;
    // No kill can ever happen on an empty platform, so the landing itself has to end the level.
    GameEvents::ActivateLevelPartEnemy.Raise(1);
    EXPECT_EQ(events.Count("AllEnemyDead"), 1);
    EXPECT_EQ(LogCount("All Enemy dead! "), 1);
}

TEST_F(PlatformsTest, AnEmptyPlatformThatIsNotTheLastRaisesNothing) {
    Build(LevelText({1, 0, 2}));
    EventLog events;
    GameEvents::ActivateLevelPartEnemy.Raise(1);
    EXPECT_EQ(events.Count("AllEnemyDead"), 0);
    // The empty platform is not logged as activated either, unlike the filled one in the test
    // above.
    EXPECT_EQ(LogCount("activation part 1"), 0);
}

TEST_F(PlatformsTest, TheLastKillOfAOnePlatformLevelRaisesAllEnemyDeadOnce) {
    PlatformsManager& platforms = Build(LevelText({3}));
    GameEvents::ActivateLevelPartEnemy.Raise(0);
    // Created after the activation, so it records only what the kills raise.
    EventLog events;
    // A kill takes the enemy off the manager's list, so the pointers are gathered beforehand; the
    // second kill below needs one that is no longer listed.
    const auto enemies = EnemiesOf(platforms, 0);
    enemies[1]->Kill();
    enemies[0]->Kill();
    // Two of three are dead, killed out of list order, so one is still alive and nothing may be
    // raised yet.
    EXPECT_EQ(events.Count("AllEnemyDead"), 0);
    enemies[2]->Kill();
    enemies[2]->Kill(); // a second kill of the dead changes nothing
    EXPECT_EQ(events.Count("AllEnemyDead"), 1);
    EXPECT_TRUE(platforms.Enemies[0]->empty());
}

TEST_F(PlatformsTest, AnEnemyKilledOnALaterPlatformLeavesItsListQuietly) {
    PlatformsManager& platforms = Build(LevelText({1, 1, 3}));
    GameEvents::ActivateLevelPartEnemy.Raise(0);
    const auto later = EnemiesOf(platforms, 2);
    EventLog events;

    later[0]->Kill(); // a trap on platform 2 while the player is on platform 0
    EXPECT_EQ(platforms.Enemies[2]->size(), 2u);
    EXPECT_EQ(platforms.Enemies[0]->size(), 1u);
    EXPECT_TRUE(events.Events().empty());

    GameEvents::ActivateLevelPartEnemy.Raise(2);
    // Having left the list, the dead enemy is not woken when its platform is reached, while its
    // two neighbours are.
    EXPECT_EQ(later[0]->Activations, 0);
    EXPECT_EQ(later[1]->Activations, 1);
    EXPECT_EQ(later[2]->Activations, 1);
    EXPECT_EQ(LogCount("activation part 2"), 1);
}

TEST_F(PlatformsTest, ALastPlatformClearedBeforeTheLandingEndsTheLevelAtTheLanding) {
    PlatformsManager& platforms = Build(LevelText({1, 2}));
    GameEvents::ActivateLevelPartEnemy.Raise(0);
    EventLog events;
    // EnemiesOf returns a separate vector, so the loop is not disturbed when the kills shrink the
    // manager's own list.
    for (CountingEnemy* enemy : EnemiesOf(platforms, 1)) enemy->Kill();
    EXPECT_EQ(events.Count("AllEnemyDead"), 0) << "no event until the player gets there";

    GameEvents::ActivateLevelPartEnemy.Raise(1);
    EXPECT_EQ(events.Count("AllEnemyDead"), 1);
    EXPECT_EQ(LogCount("All Enemy dead! "), 1);
}

TEST_F(PlatformsTest, AFailStopsEveryEnemyOfTheLevelAwakeOrNot) {
    PlatformsManager& platforms = Build(LevelText({2, 2, 2}));
    GameEvents::ActivateLevelPartEnemy.Raise(0);
    GameEvents::ActivateLevelPartEnemy.Raise(1);
    GameEvents::ActivateLevelPartEnemy.Raise(2);
    std::vector<CountingEnemy*> all;
    // Gathered platform by platform, so entries 0 and 1 stand on platform 0, 2 and 3 on platform
    // 1, 4 and 5 on platform 2.
    for (int p = 0; p < 3; ++p)
        for (CountingEnemy* enemy : EnemiesOf(platforms, p)) all.push_back(enemy);
    all[0]->Kill();
    GameEvents::Fail.Raise();

    EXPECT_EQ(all[0]->Deactivations, 0) << "the dead are off the lists";
    for (std::size_t i = 1; i < all.size(); ++i) {
        EXPECT_EQ(all[i]->Deactivations, 1) << "enemy " << i;
        EXPECT_FALSE(all[i]->IsActive());
    }
}

TEST_F(PlatformsTest, AFailBeforeALaterPlatformIsReachedStopsItsEnemiesToo) {
    PlatformsManager& platforms = Build(LevelText({1, 2, 2}));
    GameEvents::ActivateLevelPartEnemy.Raise(0);
    // Platforms 1 and 2 were never activated, yet their enemies must be stopped exactly once as
    // well.
    GameEvents::Fail.Raise();
    for (int p = 0; p < 3; ++p)
        for (CountingEnemy* enemy : EnemiesOf(platforms, p)) EXPECT_EQ(enemy->Deactivations, 1) << "platform " << p;
}

TEST_F(PlatformsTest, LeavingAnOrdinaryPlatformIsAProgressStepAndLeavingAJumpPlatformIsNot) {
    Build(LevelText({1, 0, 1, 1}, {1}));
    EventLog events;
    GameEvents::GoToNextLevelPart.Raise(0);
    GameEvents::GoToNextLevelPart.Raise(1);
    GameEvents::GoToNextLevelPart.Raise(2);
    // The value is the index of the platform left plus one, not a count of steps: leaving 2 gives
    // 3 although it is only the second step, since the jump platform 1 raised nothing.
    EXPECT_EQ(events.Only("ChangeProgress"), (std::vector<std::string>{"ChangeProgress(1)", "ChangeProgress(3)"}));
}

TEST_F(PlatformsTest, ADestroyedLevelNoLongerHearsTheEvents) {
    PlatformsManager& platforms = Build(LevelText({1}));
    const auto enemies = EnemiesOf(platforms, 0);
    World().Destroy(platforms.entity());
    // Runs a frame so that the destruction is complete before the events are raised.
    World().Frames(1);
    EventLog events;
    GameEvents::ActivateLevelPartEnemy.Raise(0);
    GameEvents::Fail.Raise();
    EXPECT_EQ(events.Count("AllEnemyDead"), 0);
    // A destroyed manager that was still subscribed would push this count above one.
    EXPECT_EQ(GameEvents::Fail.ListenerCount(), 1u) << "only the test's own";
}

} // namespace
} // namespace level_flow_test
