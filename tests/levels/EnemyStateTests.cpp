/*
 * Drives single enemies through their states and checks what activation, hits, lost limbs, a push
 * off the platform and a failed level do to them. A test starts a level with placed enemies,
 * activates them, shoots body parts and steps the simulated world. It then compares the state,
 * health and puppet just before and just after the moment a change is due. Time passes only while
 * the world is stepped, so the waits within a test add up, and a new wait shifts the checks after
 * it. The tests count on 10 starting health and on the head doubling damage.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/levels/Enemies/ColoringAtDeath.hpp"
#include "game/levels/Enemies/EnemyAnimation.hpp"
#include "game/levels/Enemies/EnemyPose.hpp"
#include "game/levels/Enemies/PuppetController.hpp"
#include "game/levels/Enemies/States/EnemyStateMachine.hpp"
#include "levels/EnemyFixture.hpp"

namespace level_flow_test {
namespace {

using engine::HumanPart;
using LevelGame::Enemies::EnemyStates;
using LevelGame::GameEvents;

// Compares by address and looks at platform 0 alone, so an enemy listed on another platform gives
// false. The at(0) throws when the level has no platform.
bool Listed(LevelGame::Managers::PlatformsManager& platforms, const LevelGame::Enemies::Enemy& enemy) {
    for (const auto& listed : *platforms.Enemies.at(0))
        if (listed.Get() == &enemy) return true;
    return false;
}

// The player stands at z = -4 by default, so an enemy at z = 4 starts 8 units away. The second
// before activation shows that waiting does not bring it closer.
TEST_F(EnemyTest, AWaitingEnemyStandsStiffUntilItsPlatformIsReachedThenWalksAtThePlayer) {
    StartLevel({{Common(), {0, 0, 4}}});
    auto& enemy = FirstEnemy();
    World().Seconds(1.0f);
    EXPECT_EQ(enemy.Puppet->mode(), engine::PuppetMode::Kinematic);
    EXPECT_FALSE(enemy.IsActive());
    const float before = DistanceToPlayer(enemy);
    EXPECT_NEAR(before, 8.0f, 0.05f);

    Activate();
    EXPECT_TRUE(enemy.IsActive());
    EXPECT_EQ(enemy.Puppet->mode(), engine::PuppetMode::Active);
    EXPECT_EQ(enemy.State, EnemyStates::Wait); // the machine is not told of the activation
    World().Seconds(1.0f);
    // One second of walking must close the gap by one second's worth of speed. The tolerance of
    // 0.1 leaves room for the first frames.
    EXPECT_NEAR(DistanceToPlayer(enemy), before - enemy.enemyMovement->speed, 0.1f);
    EXPECT_TRUE(enemy.enemyAnimation->StartWalking());
}

// Follows one knock-down on a single clock: down at 0 s, still down at 1.9 s, getting up at 2.1 s
// and still getting up at 2.55 s. The pairs of checks pin the two-second fall between 1.9 and 2.1,
// so changing the fall time means moving both.
TEST_F(EnemyTest, ABodyHitKnocksDownForTwoSecondsThenTheEnemyGetsUpAndWalksOn) {
    StartLevel({{Common(), {0, 0, 5}}});
    auto& enemy = FirstEnemy();
    Activate();
    World().Seconds(0.5f);
    Shoot(enemy, HumanPart::Torso, 1.0f);
    EXPECT_EQ(enemy.State, EnemyStates::Ragdoll);
    EXPECT_EQ(enemy.Puppet->state(), engine::PuppetState::Dead);
    EXPECT_FALSE(enemy.enemyMovement->IsMoving());
    EXPECT_FLOAT_EQ(enemy.health, 9.0f);

    World().Seconds(1.9f);
    EXPECT_EQ(enemy.State, EnemyStates::Ragdoll);
    World().Seconds(0.2f);
    EXPECT_EQ(enemy.State, EnemyStates::GetUp);
    EXPECT_EQ(enemy.Puppet->state(), engine::PuppetState::Alive);
    World().Seconds(0.45f);
    EXPECT_EQ(enemy.State, EnemyStates::GetUp); // at least half a second up
    // The length of the get-up is not fixed here, only bounded to three more seconds. Until gives
    // the time taken, and a negative result counts as never having walked.
    const float walking = Until([&] { return enemy.State == EnemyStates::Walk; }, 3.0f);
    ASSERT_GE(walking, 0.0f);
    EXPECT_TRUE(enemy.enemyAnimation->StartWalking());
    EXPECT_TRUE(enemy.enemyMovement->IsMoving());
    EXPECT_GT(PartOf(enemy, HumanPart::Head).transform().position().y, 1.4f) << "on its feet again";
    const float before = DistanceToPlayer(enemy);
    World().Seconds(0.5f);
    // Compares distances rather than flags, because an enemy could report walking and still stand
    // in place.
    EXPECT_LT(DistanceToPlayer(enemy), before - 0.3f);
}

// Adds a second hit 0.5 s after the first. At the state check 2.1 s have passed since the first
// hit but only 1.6 s since the second, so a restarted fall would still show Ragdoll. Health takes
// both hits: 10 - 1 - 2 = 7.
TEST_F(EnemyTest, ASecondHitInsideTheNoKnockDownWindowOnlyTakesHealth) {
    StartLevel({{Common(), {0, 0, 5}}});
    auto& enemy = FirstEnemy();
    Activate();
    World().Frames(2);
    Shoot(enemy, HumanPart::Torso, 1.0f);
    World().Seconds(0.5f);
    Shoot(enemy, HumanPart::Pelvis, 2.0f); // inside cannotFallTime (1 s): the ragdoll time is not restarted
    EXPECT_FLOAT_EQ(enemy.health, 7.0f);
    EXPECT_TRUE(enemy.IsFalling());
    World().Seconds(1.6f);
    EXPECT_EQ(enemy.State, EnemyStates::GetUp); // two seconds after the first hit
    EXPECT_FALSE(enemy.IsFalling());

    // Out of the window a hit while getting up takes health and leaves the get-up alone; one lying restarts it.
    Shoot(enemy, HumanPart::Torso, 1.0f);
    EXPECT_EQ(enemy.State, EnemyStates::GetUp);
    EXPECT_FLOAT_EQ(enemy.health, 6.0f);
}

// The second enemy keeps platform 0 from emptying, so the list can be seen to shrink from two to
// one. Removal, payment and the grey material are due at the shot itself, while the state is still
// HeadShot; only the limp body waits for the reaction to end.
TEST_F(EnemyTest, AHeadShotThatKillsPlaysTheReactionThenLiesDeadAndPaysFive) {
    StartLevel({{Common(), {0, 0, 5}}, {Common(), {2, 0, 5}}});
    auto& enemy = FirstEnemy();
    Activate();
    World().Frames(2);
    EXPECT_FLOAT_EQ(enemy.health, 10.0f);
    Shoot(enemy, HumanPart::Head, 5.0f); // doubled to 10 by the head
    EXPECT_TRUE(enemy.IsDead());
    EXPECT_EQ(enemy.State, EnemyStates::HeadShot);
    EXPECT_EQ(LevelGame::Data::GameValues::HedshootCurrency, 5);
    EXPECT_FALSE(Listed(Platforms(), enemy));
    EXPECT_EQ(Platforms().Enemies.at(0)->size(), 1u);
    auto* coloring = enemy.coloringAtDeath.Get();
    ASSERT_NE(coloring, nullptr);
    // Compares the shared material with greyMaterial itself, so an equal-looking copy would not
    // pass.
    EXPECT_EQ(coloring->_skinnedMeshRenderers.front()->sharedMaterial(), coloring->greyMaterial);

    // The reaction lasts about half a second: at 0.45 s the puppet is still held up, at 0.55 s it
    // has gone limp.
    World().Seconds(0.45f);
    EXPECT_EQ(enemy.State, EnemyStates::HeadShot);
    EXPECT_EQ(enemy.Puppet->state(), engine::PuppetState::Alive);
    World().Seconds(0.1f);
    EXPECT_EQ(enemy.State, EnemyStates::Dead);
    EXPECT_EQ(enemy.Puppet->state(), engine::PuppetState::Dead);

    // Hits on the dead are ignored: no more money, no state change.
    Shoot(enemy, HumanPart::Head, 5.0f);
    Shoot(enemy, HumanPart::Torso, 5.0f);
    EXPECT_EQ(LevelGame::Data::GameValues::HedshootCurrency, 5);
    EXPECT_FLOAT_EQ(enemy.health, 0.0f);
    EXPECT_EQ(enemy.State, EnemyStates::Dead);
}

// The head doubles 2 to 4, leaving 6 of 10. The same half-second reaction plays as for a kill, but
// it ends in Ragdoll and pays nothing.
TEST_F(EnemyTest, ANonLethalHeadShotReactsThenKnocksDown) {
    StartLevel({{Common(), {0, 0, 5}}});
    auto& enemy = FirstEnemy();
    Activate();
    World().Frames(2);
    Shoot(enemy, HumanPart::Head, 2.0f);
    EXPECT_FLOAT_EQ(enemy.health, 6.0f);
    EXPECT_EQ(enemy.State, EnemyStates::HeadShot);
    World().Seconds(0.55f);
    EXPECT_EQ(enemy.State, EnemyStates::Ragdoll);
    EXPECT_EQ(LevelGame::Data::GameValues::HedshootCurrency, 0);
}

// Damage equal to the health left must kill, so this guards the boundary at zero. No time is
// stepped after the shot: Dead has to be reached within the hit itself.
TEST_F(EnemyTest, ALethalBodyHitGoesStraightToDeadWithoutTheReaction) {
    StartLevel({{Common(), {0, 0, 5}}});
    auto& enemy = FirstEnemy();
    Activate();
    World().Frames(2);
    Shoot(enemy, HumanPart::Torso, 10.0f); // exactly to 0
    EXPECT_TRUE(enemy.IsDead());
    EXPECT_EQ(enemy.State, EnemyStates::Dead);
    EXPECT_EQ(enemy.Puppet->state(), engine::PuppetState::Dead);
    EXPECT_FALSE(enemy.enemyMovement->IsMoving());
    EXPECT_EQ(LevelGame::Data::GameValues::HedshootCurrency, 0);
    EXPECT_FALSE(Listed(Platforms(), enemy));
}

// The two enemies mirror each other about the player's line and arrive at nearly the same time,
// which is when a second Fail would be raised. The two seconds after the first give it time to
// show up.
TEST_F(EnemyTest, AnEnemyReachingThePlayerFailsTheLevelOnceAndEveryEnemyStops) {
    EventLog events;
    StartLevel({{Common(), {-1, 0, 1}}, {Common(), {1, 0, 1}}});
    Activate();
    ASSERT_GE(Until([&] { return events.Count("Fail") > 0; }, 6.0f), 0.0f);
    World().Seconds(2.0f);
    EXPECT_EQ(events.Count("Fail"), 1);
    for (auto* enemy : FirstEnemies()) {
        EXPECT_FALSE(enemy->IsActive());
        EXPECT_FALSE(enemy->enemyMovement->IsMoving());
        EXPECT_EQ(enemy->State, EnemyStates::Wait);
        // The enemies must stop at a distance instead of walking on into the player.
        EXPECT_GE(DistanceToPlayer(*enemy), 1.8f);
    }
    EXPECT_TRUE(Manager().LevelFail());
}

// The enemy starts close enough that a little more forward movement during the reaction could
// count as reaching the player. Damage of 5 doubled to 10 kills it first, and three seconds cover
// the reaction and what follows.
TEST_F(EnemyTest, ADeadEnemyNeverFailsTheLevelEvenWhileItsHeadShotReactionCarriesItOn) {
    EventLog events;
    StartLevel({{Common(), {0, 0, -1.6f}}}); // 2.4 from the player
    auto& enemy = FirstEnemy();
    Activate();
    World().Frames(2);
    Shoot(enemy, HumanPart::Head, 5.0f);
    World().Seconds(3.0f);
    EXPECT_EQ(events.Count("Fail"), 0);
    EXPECT_EQ(enemy.State, EnemyStates::Dead);
}

// The shot leaves 9 health, so it cannot be what kills; it only turns the enemy into a ragdoll
// that impulses can throw. The enemy stands at x = 4 and is pushed towards +x, over the side,
// while the one at x = -3 has to survive.
TEST_F(EnemyTest, AnEnemyKnockedOffItsPlatformDiesOfTheFall) {
    StartLevel({{Common(), {4, 0, 5}}, {Common(), {-3, 0, 5}}});
    auto& enemy = FirstEnemy();
    Activate();
    World().Frames(2);
    Shoot(enemy, HumanPart::Torso, 1.0f);
    for (HumanPart part : {HumanPart::Pelvis, HumanPart::Torso, HumanPart::Head})
        PartOf(enemy, part).GetComponent<engine::Rigidbody>()->AddForce(engine::Vector3(60, 20, 0), engine::ForceMode::Impulse);
    ASSERT_GE(Until([&] { return enemy.IsDead(); }, 4.0f), 0.0f);
    EXPECT_EQ(enemy.State, EnemyStates::Dead);
    EXPECT_FALSE(Listed(Platforms(), enemy));
    EXPECT_FALSE(FirstEnemies().at(1)->IsDead());
}

// The legs left, as the "Legs" value, the gait it gives and the state name the puppet controller reports.
struct LegsCase {
    // Printed with each failed check, since one loop covers the four cases.
    const char*              Case;
    std::vector<HumanPart>   Lost;
    // The right leg counts 1 and the left 2: both give 3, the left lost leaves 1, the right lost
    // leaves 2, none gives 0.
    int                      Legs;
    engine::PoseMotion       Gait;
    const char*              Status;
};

// Runs the four cases side by side in one level, at x = -3, -1, 1 and 3. One case loses an upper
// leg and another a lower leg, because either must count as the whole leg gone.
TEST_F(EnemyTest, LosingLegsSetsTheLegsValueAndTheGait) {
    const std::vector<LegsCase> cases = {
        {"both legs", {}, 3, engine::PoseMotion::Walk, "Walk"},
        {"the left lost", {HumanPart::UpperLegLeft}, 1, engine::PoseMotion::HopOnRightLeg, "JumpRightLeg"},
        {"the right lost", {HumanPart::LowerLegRight}, 2, engine::PoseMotion::HopOnLeftLeg, "JumpLeftLeg"},
        {"both lost", {HumanPart::UpperLegLeft, HumanPart::UpperLegRight}, 0, engine::PoseMotion::CrawlWithoutLegs, "WalkNoLegs"},
    };
    std::vector<Placed> placed;
    for (std::size_t i = 0; i < cases.size(); ++i) placed.push_back({Common(), {-3.0f + 2.0f * static_cast<float>(i), 0, 5}});
    StartLevel(placed, engine::Vector3(0, 0, -40)); // far enough to walk all the while
    Activate();
    World().Frames(2);
    const auto enemies = FirstEnemies();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        auto& enemy = *enemies.at(i);
        // Raised so that the shots which take the legs off cannot kill.
        enemy.health = 100.0f;
        for (HumanPart part : cases[i].Lost) {
            Shoot(enemy, part, 1.0f);
            // These waits pass for the whole level, so enemies shot earlier are already further
            // into their recovery. The last case is hit twice, 1.2 s apart, while it is still
            // lying.
            World().Seconds(1.2f); // past the no-knock-down window
        }
    }
    // Gives the animator frames in which to receive the new value before it is read.
    World().Frames(2);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        auto& enemy = *enemies.at(i);
        EXPECT_EQ(enemy.Legs(), cases[i].Legs) << cases[i].Case;
        const float legs = enemy.GetComponent<engine::Animator>()->GetFloat("Legs");
        EXPECT_FLOAT_EQ(legs, static_cast<float>(cases[i].Legs)) << cases[i].Case;
        EXPECT_EQ(LevelGame::Enemies::EnemyPose::GaitMotion(legs), cases[i].Gait) << cases[i].Case;
        EXPECT_EQ(enemy.GetComponent<LevelGame::Enemies::PuppetController>()->StatusCheck(), cases[i].Status) << cases[i].Case;
    }
    // Up again and walking on the legs it has: the lost ones stay off through the get-up.
    World().Seconds(4.0f);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        auto& enemy = *enemies.at(i);
        EXPECT_TRUE(enemy.enemyMovement->IsMoving()) << cases[i].Case;
        EXPECT_NE(enemy.State, EnemyStates::GetUp) << cases[i].Case;
        // The get-up must not attach a lost part again. For the case with no losses this loop does
        // nothing.
        for (HumanPart part : cases[i].Lost)
            EXPECT_FALSE(enemy.Puppet->part(engine::PuppetBuilder::Index(part)).Attached) << cases[i].Case;
    }
}

// Catches one enemy in mid-fall and one already dead at the moment of the fail. The three seconds
// afterwards outlast the two-second fall, so a get-up timer left running would show itself.
TEST_F(EnemyTest, AFailStopsAnEnemyWhereverItIsAndADeadOneStaysDead) {
    StartLevel({{Common(), {0, 0, 5}}, {Common(), {2, 0, 5}}});
    const auto enemies = FirstEnemies();
    Activate();
    World().Frames(2);
    Shoot(*enemies[0], HumanPart::Torso, 1.0f);
    Shoot(*enemies[1], HumanPart::Torso, 10.0f);
    GameEvents::Fail.Raise();
    EXPECT_EQ(enemies[0]->State, EnemyStates::Wait); // no get-up follows
    EXPECT_EQ(enemies[1]->State, EnemyStates::Dead);
    World().Seconds(3.0f);
    EXPECT_EQ(enemies[0]->State, EnemyStates::Wait);
}

} // namespace
} // namespace level_flow_test
