/*
 * Checks how the runner gets from platform to platform: the curve and path helpers, the pause
 * before leaving, the jump, and what a fail or the last path does. A run goes from StartRun, where
 * the player waits, to StartGame, and then moves on whenever KillPlatform empties the current
 * platform. StepUntil steps the world until a condition holds and gives the time it took, so the
 * tests measure delays within a frame or two. Event logs are often opened in the middle of a test,
 * so that they hold only what happens from there on.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "game/levels/Bezier.hpp"
#include "game/levels/Player/IWeaponAnimations.hpp"
#include "game/levels/Player/States/MoveState.hpp"
#include "game/levels/Player/States/PlayState.hpp"
#include "game/levels/Player/States/WaitState.hpp"
#include "levels/RunnerFixture.hpp"

namespace level_flow_test {
namespace {

using LevelGame::GameEvents;
using MovementState = LevelGame::Player::FollowPath::MovementState;
using engine::Vector3;

// Asks for the state's type instead of a name. The cast gives null for another state and also when
// there is none, so both come back false.
template <class State>
bool In(LevelGame::Player::StateMachine& machine) {
    return dynamic_cast<State*>(machine.CurrentState()) != nullptr;
}

// A parameter outside 0 to 1 acts as the nearer end. At 0.5 the weights are 1, 3, 3 and 1 eighths,
// so y is (0 + 9 + 21 + 0) / 8 = 3.75.
TEST(Bezier, ClampsItsParameterToTheEnds) {
    const Vector3 p0(0, 0, 0), p1(1, 3, 2), p2(2, 7, 4), p3(3, 0, 6);
    EXPECT_EQ(LevelGame::Bezier::GetPoint(p0, p1, p2, p3, 1.3f), p3);
    EXPECT_EQ(LevelGame::Bezier::GetPoint(p0, p1, p2, p3, -0.2f), p0);
    EXPECT_EQ(LevelGame::Bezier::GetPoint(p0, p1, p2, p3, 0.5f), Vector3(1.5f, 3.75f, 3.0f));
    EXPECT_EQ(LevelGame::Bezier::GetFirstDerivative(p0, p1, p2, p3, 2.0f), 3.0f * (p3 - p2));
    EXPECT_EQ(LevelGame::Bezier::GetFirstDerivative(p0, p1, p2, p3, -1.0f), 3.0f * (p1 - p0));
}

// An empty path answers null instead of failing. UpdatePath appends its points and makes them
// children of the path, so a path that has reached its end can gain a next point again.
TEST_F(LevelFlowTest, APathHandsOutItsPointsInOrderAndKnowsItsLast) {
    engine::Entity& root = World().CreateEntity("Path");
    auto& path = root.AddComponent<LevelGame::MovementPath>();
    EXPECT_EQ(path.GetCurrentPathPoint(), nullptr);
    EXPECT_EQ(path.GetNextPathPoint(), nullptr);
    std::vector<engine::Ref<engine::Entity>> points;
    for (int i = 0; i < 3; ++i) points.push_back(World().CreateEntity("P" + std::to_string(i)));
    path.UpdatePath({points[0], points[1]});
    EXPECT_EQ(points[1]->transform().parent(), &root.transform());
    EXPECT_EQ(path.GetCurrentPathPoint(), &points[0]->transform());
    EXPECT_EQ(path.GetNextPathPoint(), &points[1]->transform());
    path.NextPoint();
    EXPECT_TRUE(path.isLast);
    EXPECT_EQ(path.GetNextPathPoint(), nullptr);
    path.UpdatePath({points[2]}); // the portals extend a finished path
    // The flag alone therefore does not tell that a path is finished; ask for the next point as
    // well.
    EXPECT_TRUE(path.isLast) << "stays set";
    EXPECT_EQ(path.GetNextPathPoint(), &points[2]->transform());
}

// A weapon controller that counts the poses the runner asks of it.
class CountingWeapon : public engine::Component, public LevelGame::Player::IWeaponAnimations {
public:
    // Counts rather than flags, so that a pose asked for twice would be noticed.
    int Moves = 0, Stops = 0;
    void MoveAnimation() override { ++Moves; }
    void StopAnimation() override { ++Stops; }
};

// The first jump happens without any weapon and must still work. The weapon is then added under
// the player in mid-run, so the runner has to find it later than its own start.
TEST_F(RunnerTest, TheWeaponIsAskedToRunAndStandOnceItIsEquipped) {
    StartRunOn(LevelText({1, 1, 1}));
    Manager().StartGame();
    KillPlatform(0);
    ASSERT_GT(StepUntil([&] { return Manager().CurrentPlatform == 1; }), 0.0f) << "no weapon yet: nothing to ask";
    engine::Entity& hand = World().CreateEntity("WeaponHand", &_player->transform());
    auto& weapon = hand.AddComponent<CountingWeapon>();
    KillPlatform(1);
    ASSERT_GT(StepUntil([&] { return Follow().State == MovementState::Jump; }), 0.0f);
    // By take-off the runner has been asked to run once and to stand once; the landing asks for
    // the standing pose again.
    EXPECT_EQ(weapon.Moves, 1) << "leaving the platform";
    EXPECT_EQ(weapon.Stops, 1) << "taking off";
    ASSERT_GT(StepUntil([&] { return Manager().CurrentPlatform == 2; }), 0.0f);
    EXPECT_EQ(weapon.Stops, 2) << "landing";
}

// Starting the game changes the player's state but not its place: with an enemy alive on the
// platform it may not leave.
TEST_F(RunnerTest, TheLevelStartPutsThePlayerOnTheFirstPointWaiting) {
    StartRun();
    EXPECT_EQ(PlayerAt(), Vector3(0, 0, -3));
    EXPECT_EQ(Follow().State, MovementState::Stop);
    EXPECT_TRUE(In<LevelGame::Player::States::WaitState>(Machine()));
    Manager().StartGame();
    EXPECT_TRUE(In<LevelGame::Player::States::PlayState>(Machine()));
    World().Seconds(2.0f);
    EXPECT_EQ(PlayerAt(), Vector3(0, 0, -3)) << "its enemy still lives";
}

// The three seconds on the platform are much longer than the pause. Had the pause been counting
// since the landing, the runner would leave at once after the kill instead of half a second later.
TEST_F(RunnerTest, ThePauseCountsOnlyOnceThePlatformIsEmpty) {
    // Three platforms: the middle one is reached by a jump and left 3.5 s after the landing when its
    // last enemy dies 3 s after it.
    StartRunOn(LevelText({1, 2, 1}));
    Manager().StartGame();
    KillPlatform(0);
    const float landing = StepUntil([&] { return Manager().CurrentPlatform == 1; });
    ASSERT_GT(landing, 0.0f);
    World().Seconds(3.0f);
    EXPECT_EQ(Follow().State, MovementState::Stop);
    KillPlatform(1);
    World().Seconds(0.45f);
    EXPECT_EQ(Follow().State, MovementState::Stop) << "half a second's pause";
    World().Seconds(0.1f);
    EXPECT_EQ(Follow().State, MovementState::Move);
    EXPECT_TRUE(In<LevelGame::Player::States::MoveState>(Machine()));
}

// With no enemy on the middle platform, the pause starts at the landing itself. Compare the jump
// platform, which has no pause.
TEST_F(RunnerTest, APlatformEmptyAtTheLandingIsLeftHalfASecondAfterIt) {
    StartRunOn(LevelText({1, 0, 1}));
    Manager().StartGame();
    KillPlatform(0);
    ASSERT_GT(StepUntil([&] { return Manager().CurrentPlatform == 1; }), 0.0f);
    // Opened after the landing, so that events from leaving the first platform do not mix in.
    EventLog events;
    const float left = StepUntil([&] { return Follow().State != MovementState::Stop; });
    EXPECT_NEAR(left, 0.5f, 1.5f / 60.0f);
    EXPECT_EQ(events.Only("GoToNextLevelPart"), (std::vector<std::string>{"GoToNextLevelPart(1)"}));
    EXPECT_EQ(events.Only("ChangeProgress"), (std::vector<std::string>{"ChangeProgress(2)"}));
}

// The second argument of LevelText marks platform 0 as a jump platform. One frame after the kill
// the runner must already be moving, and leaving still raises GoToNextLevelPart.
TEST_F(RunnerTest, AJumpPlatformIsLeftInTheFrameItsListEmptiesWithoutAPause) {
    StartRunOn(LevelText({1, 1}, {0}));
    Manager().StartGame();
    World().Frames(2);
    EventLog events;
    KillPlatform(0);
    World().Frames(1);
    EXPECT_EQ(LogCount("Change state -> move"), 1);
    EXPECT_EQ(Follow().State, MovementState::Move);
    EXPECT_EQ(events.Only("GoToNextLevelPart"), (std::vector<std::string>{"GoToNextLevelPart(0)"}));
    EXPECT_TRUE(events.Only("ChangeProgress").empty()) << "a jump platform is no progress step";
}

// Builds two platforms with one enemy each, at chosen heights. Path points are relative to their
// platform: the first ends at z = 4, and the second, placed at z = 12, has its point at 12 - 3 =
// 9. The jump therefore spans five units along z.
std::string TwoPlatforms(float firstY, float secondY) {
    return "{\"LevelReward\": 10, \"SkyBox\": \"Day\", \"Platforms\": ["
           "{\"Position\": [0, " + std::to_string(firstY) + ", 0], \"Size\": [6, 1, 10], \"Path\": [[0, 0, -3], [0, 0, 4]],"
           " \"Enemies\": [{\"Template\": \"" + std::string(CountingEnemyPath) + "\", \"Position\": [0, 0, 3]}]},"
           "{\"Position\": [0, " + std::to_string(secondY) + ", 12], \"Size\": [6, 1, 10], \"Path\": [[0, 0, -3]],"
           " \"Enemies\": [{\"Template\": \"" + std::string(CountingEnemyPath) + "\", \"Position\": [0, 0, 3]}]}]}";
}

// Heights are measured from the higher end: the control point on its side is 5 above it, the other
// 1 above it. From 0 to 2 that gives 3 and 7, from 2 to 0 it gives 7 and 3. Level ends count the
// landing as the higher one, so 1 to 1 gives 2 and 6.
TEST_F(RunnerTest, AJumpsControlPointsRiseAboveTheHigherEnd) {
    struct Case {
        float From, To, H1, H2;
    };
    for (const Case c : {Case{0, 2, 3, 7}, Case{2, 0, 7, 3}, Case{1, 1, 2, 6}}) {
        SCOPED_TRACE("from " + std::to_string(c.From) + " to " + std::to_string(c.To));
        // Each case needs a fresh world, or the platforms and events of the previous run would mix
        // with it.
        NewWorld();
        StartRunOn(TwoPlatforms(c.From, c.To));
        Manager().StartGame();
        KillPlatform(0);
        ASSERT_GT(StepUntil([&] { return Follow().State == MovementState::Jump; }), 0.0f);
        const auto& parts = Follow().JumpParts();
        ASSERT_EQ(parts.size(), 4u);
        EXPECT_EQ(parts[0], Vector3(0, c.From, 4));
        EXPECT_FLOAT_EQ(parts[1].y, c.H1);
        EXPECT_FLOAT_EQ(parts[2].y, c.H2);
        // The control points lie at 0.33 and 0.66 of the five units, which is z = 5.65 and 7.3.
        EXPECT_NEAR(parts[1].z, 4 + 0.33f * 5, 1e-4f);
        EXPECT_NEAR(parts[2].z, 4 + 0.66f * 5, 1e-4f);
        EXPECT_EQ(parts[3], Vector3(0, c.To, 9));
        // The landing: on the point, standing, and the next platform's enemies awake.
        EventLog events;
        ASSERT_GT(StepUntil([&] { return Follow().State == MovementState::Stop; }), 0.0f);
        // An exact match, so the landing has to put the player on the point itself and not just
        // near it.
        EXPECT_EQ(PlayerAt(), Vector3(0, c.To, 9));
        EXPECT_EQ(Manager().CurrentPlatform, 1);
        EXPECT_EQ(events.Only("ActivateLevelPartEnemy"), (std::vector<std::string>{"ActivateLevelPartEnemy(1)"}));
        EXPECT_TRUE(In<LevelGame::Player::States::PlayState>(Machine()));
    }
}

// The jump's parameter grows by 1.5 a second from 0 to 1, which takes about 40 frames at 60 Hz.
TEST_F(RunnerTest, AJumpTakesTwoThirdsOfASecond) {
    StartRunOn(TwoPlatforms(0, 0));
    Manager().StartGame();
    KillPlatform(0);
    ASSERT_GT(StepUntil([&] { return Follow().State == MovementState::Jump; }), 0.0f);
    const float jump = StepUntil([&] { return Follow().State == MovementState::Stop; });
    EXPECT_NEAR(jump, 1.0f / 1.5f, 2.0f / 60.0f);
}

// The fail arrives in mid-air. The landing must still finish and wake the next enemies, but
// killing them afterwards leads nowhere: two seconds are well past the half-second pause.
TEST_F(RunnerTest, AfterAFailThePlayerStaysButAJumpUnderWayStillLands) {
    StartRunOn(LevelText({1, 1, 1}));
    Manager().StartGame();
    KillPlatform(0);
    ASSERT_GT(StepUntil([&] { return Follow().State == MovementState::Jump; }), 0.0f);
    EventLog events;
    GameEvents::Fail.Raise();
    ASSERT_GT(StepUntil([&] { return Manager().CurrentPlatform == 1; }), 0.0f);
    EXPECT_EQ(events.Only("ActivateLevelPartEnemy"), (std::vector<std::string>{"ActivateLevelPartEnemy(1)"}));
    KillPlatform(1);
    World().Seconds(2.0f);
    EXPECT_EQ(Follow().State, MovementState::Stop) << "a lost level is not left";
}

// The first fail is left to play out: 0.7 down, with the up axis level. The second is cut short by
// a refresh, after which the player may not move for a full second.
TEST_F(RunnerTest, AFailSinksThePlayerAndTipsItOverToASide) {
    StartRun();
    Manager().StartGame();
    const Vector3 before = PlayerAt();
    GameEvents::Fail.Raise();
    World().Seconds(1.1f);
    EXPECT_NEAR(PlayerAt().y, before.y - 0.7f, 1e-3f);
    EXPECT_NEAR(std::abs(_player->transform().up().y), 0.0f, 1e-3f) << "lying on its side";
    // The next level stops the fall where it is.
    GameEvents::Fail.Raise();
    World().Seconds(0.5f);
    GameEvents::RefreshLevel.Raise();
    // Taken after the refresh, so that it holds the place the restart gives and not one from the
    // fall.
    const Vector3 restart = PlayerAt();
    World().Seconds(1.0f);
    EXPECT_EQ(PlayerAt(), restart);
}

TEST_F(RunnerTest, TheLastPathRunsToTheTransitionPointAndWinsOnePointFourSecondsLater) {
    // A cluster's fourth level, whose manager shows the portals instead of winning; its last path is
    // extended as a chosen portal would.
    Store(R"({"currentLevel":3,"currentLevelMode":"Default"})");
    StartRun();
    engine::Entity& beyond = World().CreateEntity("Beyond");
    beyond.transform().SetPosition(Vector3(0, 0, 19)); // six units on from where it lands
    // Gives the last path a second point before the run starts. With only one point the runner
    // would have nowhere to go.
    Platforms().pathParts.back()->UpdatePath({beyond});
    Manager().StartGame();
    KillPlatform(0);
    ASSERT_GT(StepUntil([&] { return Manager().CurrentPlatform == 1; }), 0.0f);
    EventLog events;
    KillPlatform(1);
    // The player is placed on the transition point, far below the level, so an exact comparison
    // works. It takes 0.5 s of pause and 6 / 10 = 0.6 s of running to get there.
    const float reached = StepUntil([&] { return PlayerAt() == Vector3(0, -50, 0); });
    EXPECT_NEAR(reached, 0.5f + 0.6f, 3.0f / 60.0f) << "the pause, then 6 units at 10 a second";
    const float win = StepUntil([&] { return events.Count("Win") > 0; }, 3.0f);
    EXPECT_NEAR(win, 1.4f, 1.5f / 60.0f);
    EXPECT_EQ(events.Count("Win"), 1);
    EXPECT_EQ(Follow().State, MovementState::Stop);
    EXPECT_TRUE(In<LevelGame::Player::States::WaitState>(Machine()));
}

// The single point is where the jump lands, so no next point exists. Three seconds outlast the
// pause, and the player must not have moved.
TEST_F(RunnerTest, ALastPathOfOnePointIsNeverRun) {
    StartRunOn(LevelText({1, 1}));
    Manager().StartGame();
    KillPlatform(0);
    ASSERT_GT(StepUntil([&] { return Manager().CurrentPlatform == 1; }), 0.0f);
    const Vector3 landed = PlayerAt();
    KillPlatform(1);
    World().Seconds(3.0f);
    EXPECT_EQ(PlayerAt(), landed);
}

} // namespace
} // namespace level_flow_test
