/*
 * Plays the level flow from the player's record to a win, a portal offer, a fail or a rebuild. A
 * test stores a record, lets StartFlow build the scene and run one frame, then raises game events
 * or calls ClearLevel and moves time on. The record has to be stored before StartFlow, because the
 * level is chosen from it. An EventLog made before StartFlow also sees the start events, while one
 * made after it sees only what follows. The reward tells which level was built, since each test
 * level pays a different amount.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.hpp"
#include "levels/GameFlowFixture.hpp"

namespace level_flow_test {
namespace {

using LevelGame::GameEvents;
using LevelGame::Data::GameValues;
using LevelGame::Managers::GameManager;

// Builds the stored record as JSON. The two arrays hold one number per world, with Default in the
// first slot. The level counter picks the level within a cluster, the progress picks the cluster,
// and levelCount separately counts the levels built.
std::string Record(int currentLevel, const std::string& mode, const std::string& progress = "[0,0,0,0]",
                   const std::string& loops = "[0,0,0,0]", int levelCount = 0) {
    return "{\"currentLevel\":" + std::to_string(currentLevel) + ",\"currentLevelMode\":\"" + mode +
           "\",\"levelClustersProgress\":" + progress + ",\"levelModeLoops\":" + loops +
           ",\"levelCount\":" + std::to_string(levelCount) + "}";
}

// The log is opened before the flow starts because all three events fall within StartFlow. Their
// order matters: the level is announced before its report, and loading counts as finished only
// after both.
TEST_F(GameFlowTest, TheFirstFrameAnnouncesTheLevelThenReportsItsStart) {
    EventLog events;
    StartFlow();
    EXPECT_EQ(events.Events(), (std::vector<std::string>{"StartLevel", "LevelStartedAnalytic", "GameIsLoaded"}));
    EXPECT_FALSE(engine::Input::multiTouchEnabled());
    EXPECT_EQ(Manager().CurrentPlatform, 0);
    EXPECT_EQ(GameManager::Instance(), &Manager());
}

// The waits add up to 1.9 and then 2.1 seconds, which brackets the two-second delay without
// depending on the exact frame.
TEST_F(GameFlowTest, CounterZeroPlaysTheFirstLevelAndEndsInAWinTwoSecondsAfterTheLastDeath) {
    StartFlow();
    EXPECT_EQ(BuiltReward(), 100);
    EventLog events;
    ClearLevel();
    World().Seconds(1.9f);
    EXPECT_EQ(events.Count("Win"), 0);
    World().Seconds(0.2f);
    EXPECT_EQ(events.Only("Win").size(), 1u);
    EXPECT_EQ(events.Count("ActivatePortals"), 0);
    EXPECT_EQ(LogCount("Show portals"), 0);
}

// Level counter 3 is the last of four levels, so the reward is 100 * 1 + 3 = 103. The log line
// comes at once with the last death, but the portals event waits out the same two seconds as a
// win.
TEST_F(GameFlowTest, TheFourthLevelOfAClusterOffersThePortalsInsteadOfAWin) {
    Store(Record(3, "Default"));
    StartFlow();
    EXPECT_EQ(BuiltReward(), 103);
    EventLog events;
    ClearLevel();
    EXPECT_EQ(LogCount("Show portals"), 1);
    World().Seconds(1.9f);
    EXPECT_EQ(events.Count("ActivatePortals"), 0);
    World().Seconds(0.2f);
    EXPECT_EQ(events.Count("ActivatePortals"), 1);
    World().Seconds(3.0f);
    EXPECT_EQ(events.Count("Win"), 0) << "the world transition wins the portal level, not the manager";
}

// Progress 2 equals Default's two clusters, so none is left to play. Progress goes back to 0 and
// the loop count rises from 4 to 5. The report already carries 5, so the wrap has to happen before
// the report is raised.
TEST_F(GameFlowTest, AWorldWhoseClustersAreAllPlayedLoopsToItsFirstCluster) {
    Store(Record(1, "Default", "[2,0,0,0]", "[4,0,0,0]"));
    StartReports reports;
    StartFlow();
    EXPECT_EQ(BuiltReward(), 101) << "the second level of the first cluster";
    EXPECT_EQ(GameValues::GetModeProgress(LevelModes::Default), 0);
    EXPECT_EQ(GameValues::GetModeLoop(LevelModes::Default), 5);
    ASSERT_EQ(reports.Reports.size(), 1u);
    EXPECT_EQ(reports.Reports[0].LoopLevel(), 5);
    EXPECT_EQ(Manager().GetClusterCount(LevelModes::Default), 2);
    EXPECT_EQ(Manager().GetClusterCount(LevelModes::Future), 1);
}

// Level counter 6 leaves 2 when divided by the four levels of a cluster, and progress 1 picks the
// second cluster, so the reward is 100 * 2 + 2 = 202. A cluster was still unplayed, so no loop is
// counted.
TEST_F(GameFlowTest, TheSecondClusterIsPlayedOnceTheFirstIsDone) {
    Store(Record(6, "Default", "[1,0,0,0]"));
    StartFlow();
    EXPECT_EQ(BuiltReward(), 202);
    EXPECT_EQ(GameValues::GetModeLoop(LevelModes::Default), 0);
}

// The level count goes from 7 to 8 at the start and to 9 at the retry, while the reported index
// stays at 3, one above the stored counter of 2. Attempts are counted; the level itself does not
// advance.
TEST_F(GameFlowTest, ARetryAfterAFailBuildsTheSameLevelAndCountsIt) {
    Store(Record(2, "Future", "[0,0,0,0]", "[0,0,0,0]", 7));
    StartReports reports;
    StartFlow();
    EXPECT_EQ(GameValues::GetLevelCount(), 8);
    const std::string built = Manager().LevelConfig().LevelTemplate;
    // Kept only to compare addresses. The rebuild destroys this entity, so it must not be used
    // afterwards.
    engine::Entity*   first = Manager().LevelObject();

    EventLog events;
    GameEvents::Fail.Raise();
    EXPECT_TRUE(Manager().LevelFail());
    GameEvents::RefreshLevel.Raise();
    // Run before the checks so that the start report is out and the old level is gone.
    World().Frames(1);

    EXPECT_EQ(Manager().LevelConfig().LevelTemplate, built);
    EXPECT_NE(Manager().LevelObject(), first);
    EXPECT_FALSE(Manager().LevelFail());
    EXPECT_EQ(GameValues::GetLevelCount(), 9);
    EXPECT_EQ(events.Events(), (std::vector<std::string>{"Fail", "StartLevel", "LevelStartedAnalytic",
                                                         "GameIsLoaded"}));
    ASSERT_EQ(reports.Reports.size(), 2u);
    EXPECT_EQ(reports.Reports[1].Index(), 3);
    EXPECT_EQ(reports.Reports[1].LevelCount(), 9);
    EXPECT_EQ(World().FindObjectsOfType<LevelGame::Managers::PlatformsManager>().size(), 1u) << "the old level is gone";
}

TEST_F(GameFlowTest, TheStartReportNamesTheWorldByItsCode) {
    const std::vector<std::pair<std::string, std::string>> worlds = {
        {"Default", "N"}, {"Future", "F"}, {"Past", "P"}, {"Fantasy", "C"}};
    for (const auto& [mode, code] : worlds) {
        Store(Record(0, mode));
        // Made anew on each pass, so its subscription ends with the pass and each world sees just
        // its own report.
        StartReports reports;
        StartFlow();
        ASSERT_EQ(reports.Reports.size(), 1u) << mode;
        const LevelGame::LevelData& report = reports.Reports[0];
        EXPECT_EQ(report.LevelWorld(), code) << mode;
        EXPECT_EQ(report.Index(), 1);
        EXPECT_EQ(report.LevelResult(), LevelGame::LevelResult::Undefined);
        EXPECT_EQ(report.LevelType(), LevelGame::LevelType::normal);
        EXPECT_FALSE(report.IsRandomLevel());
        // The next pass starts another manager. If this one were still alive, the new one would
        // count as a second copy and remove itself without building a level.
        World().Destroy(Manager().entity());
        World().Frames(1);
    }
}

// The report and the loaded event are held back together until the SDK is ready, while StartGame
// already wakes the first platform's enemies.
TEST_F(GameFlowTest, TheStartReportWaitsForTheSocialSdkButPlayDoesNot) {
    // This component belongs to no entity, so the world's frames do not reach it. The report stays
    // pending until a component is added to the world further down.
    LevelGame::Utility::SocialSdkInitialize sdk;
    sdk.Init();
    EventLog events;
    StartFlow(false);
    World().Frames(3);
    EXPECT_EQ(events.Count("LevelStartedAnalytic"), 0);
    EXPECT_EQ(events.Count("GameIsLoaded"), 0);

    Manager().StartGame();
    EXPECT_EQ(LogCount("Start Game"), 1);
    EXPECT_TRUE(EnemiesOf(Platforms(), 0).front()->IsActive());

    World().CreateEntity("SocialSdk").AddComponent<LevelGame::Utility::SocialSdkInitialize>();
    World().Frames(2);
    EXPECT_EQ(events.Count("LevelStartedAnalytic"), 1);
    EXPECT_EQ(events.Count("GameIsLoaded"), 1);
}

// Three builds happen while the SDK is pending, one at the start and two refreshes, taking the
// level count from 0 to 3. The single report carries 3, so the two earlier ones were dropped and
// not queued.
TEST_F(GameFlowTest, RebuildsBeforeTheSdkIsReadyReportOnlyTheLevelBuiltLast) {
    LevelGame::Utility::SocialSdkInitialize sdk;
    sdk.Init();
    StartReports reports;
    StartFlow(false);
    GameEvents::RefreshLevel.Raise();
    GameEvents::RefreshLevel.Raise();
    World().CreateEntity("SocialSdk").AddComponent<LevelGame::Utility::SocialSdkInitialize>();
    World().Frames(2);
    ASSERT_EQ(reports.Reports.size(), 1u);
    EXPECT_EQ(reports.Reports[0].LevelCount(), 3);
}

// Only platform 0 wakes; the enemies of platform 1 stay inactive until their own activation event.
TEST_F(GameFlowTest, StartingPlayWakesTheFirstPlatform) {
    StartFlow();
    EventLog events;
    Manager().StartGame();
    EXPECT_EQ(events.Events(), (std::vector<std::string>{"StartGame", "ActivateLevelPartEnemy(0)"}));
    EXPECT_EQ(LogCount("activation part 0"), 1);
    EXPECT_EQ(LogCount("Start Game"), 1);
    EXPECT_TRUE(EnemiesOf(Platforms(), 0).front()->IsActive());
    EXPECT_FALSE(EnemiesOf(Platforms(), 1).front()->IsActive());
}

// Deaths on a platform the player has not reached raise no event, even when it is the last one.
// The delay runs from the landing: three seconds have passed since the kills, yet there is still
// no win 1.9 seconds after it.
TEST_F(GameFlowTest, ALastPlatformClearedBeforeTheLandingStartsTheWinDelayAtTheLanding) {
    StartFlow();
    Manager().StartGame();
    EventLog events;
    for (CountingEnemy* enemy : EnemiesOf(Platforms(), 1)) enemy->Kill(); // a trap, before the player gets there
    World().Seconds(3.0f);
    EXPECT_TRUE(events.Events().empty());

    // Set before the event, as ClearLevel does, so that its handlers find the player already on
    // platform 1.
    Manager().CurrentPlatform = 1;
    GameEvents::ActivateLevelPartEnemy.Raise(1);
    EXPECT_EQ(events.Count("AllEnemyDead"), 1);
    World().Seconds(1.9f);
    EXPECT_EQ(events.Count("Win"), 0);
    World().Seconds(0.2f);
    EXPECT_EQ(events.Count("Win"), 1);
}

// The fail comes one second into the delay, and the three-second wait runs well past the moment
// the win was due.
TEST_F(GameFlowTest, AFailDuringTheWinDelayDropsThePendingWin) {
    StartFlow();
    EventLog events;
    ClearLevel();
    World().Seconds(1.0f);
    GameEvents::Fail.Raise();
    World().Seconds(3.0f);
    EXPECT_EQ(events.Only("AllEnemyDead").size(), 1u);
    EXPECT_EQ(events.Count("Fail"), 1);
    EXPECT_EQ(events.Count("Win"), 0);
}

TEST_F(GameFlowTest, AFailDuringThePortalDelayDropsThePortals) {
    Store(Record(3, "Default"));
    StartFlow();
    EventLog events;
    ClearLevel();
    World().Seconds(0.5f);
    GameEvents::Fail.Raise();
    World().Seconds(3.0f);
    EXPECT_EQ(events.Count("ActivatePortals"), 0);
}

// Here the fail comes first. The last death is still announced, but it no longer leads to a win.
TEST_F(GameFlowTest, AFailBeforeTheLastDeathRefusesTheWin) {
    StartFlow();
    EventLog events;
    GameEvents::Fail.Raise();
    ClearLevel();
    World().Seconds(3.0f);
    EXPECT_EQ(events.Count("AllEnemyDead"), 1);
    EXPECT_EQ(events.Count("Win"), 0);
}

// The old delay had one second left, so a win from it would show up within the three-second wait.
TEST_F(GameFlowTest, ARebuildStopsARunningWinDelay) {
    StartFlow();
    EventLog events;
    ClearLevel();
    World().Seconds(1.0f);
    GameEvents::RefreshLevel.Raise();
    World().Seconds(3.0f);
    EXPECT_EQ(events.Count("Win"), 0);
    EXPECT_EQ(events.Count("StartLevel"), 1);

    ClearLevel(); // the rebuilt level is won in its own right
    World().Seconds(2.1f);
    EXPECT_EQ(events.Count("Win"), 1);
}

// The second death is raised by hand half a second into the delay. It gives a warning instead of
// another win, and the first delay still ends in its one win.
TEST_F(GameFlowTest, ASecondLastDeathForTheSameLevelIsIgnoredWithAWarning) {
    StartFlow();
    EventLog events;
    ClearLevel();
    World().Seconds(0.5f);
    GameEvents::AllEnemyDead.Raise();
    World().Seconds(3.0f);
    EXPECT_EQ(events.Count("AllEnemyDead"), 2);
    EXPECT_EQ(events.Count("Win"), 1);
    EXPECT_EQ(LogCount("A second win for the level being played is ignored"), 1);

    GameEvents::RefreshLevel.Raise(); // the next level may be won again
    // No frame runs after the refresh, so the new level has to be in place by the time Raise
    // returns. Its win brings the total to 2, which shows that a rebuild lifts the block on
    // further wins.
    ClearLevel();
    World().Seconds(2.1f);
    EXPECT_EQ(events.Count("Win"), 2);
}

// Progress is moved forward before the rebuild, so a value carried over would show in the second
// report.
TEST_F(GameFlowTest, EveryLevelStartsItsReportAtNoProgress) {
    StartReports reports;
    StartFlow();
    Manager().StartGame();
    GameEvents::GoToNextLevelPart.Raise(0); // half of the level behind the player
    GameEvents::Fail.Raise();
    GameEvents::RefreshLevel.Raise();
    World().Frames(1);
    ASSERT_EQ(reports.Reports.size(), 2u);
    for (const LevelGame::LevelData& report : reports.Reports) EXPECT_EQ(report.CurrentProgress(), 0.0f);
}

TEST_F(GameFlowTest, ASecondGameManagerDestroysItself) {
    GameManager& first = StartFlow();
    EXPECT_EQ(GameValues::GetLevelCount(), 1);
    // The component is destroyed during the next frame, so the reference must not be read after
    // it.
    auto& second = World().CreateEntity("Another").AddComponent<GameManager>();
    World().Frames(1);
    EXPECT_EQ(GameManager::Instance(), &first);
    EXPECT_EQ(World().FindObjectsOfType<GameManager>().size(), 1u);
    EXPECT_EQ(GameValues::GetLevelCount(), 1) << "the second built no level";
    (void)second;
}

} // namespace
} // namespace level_flow_test
