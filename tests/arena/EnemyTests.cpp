// The enemy character: its walk at the player, its strikes, its health and what targeting reads of it.
#include <gtest/gtest.h>

#include <set>

#include "EnemySideSupport.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Physics.hpp"
#include "game/arena/Characters/Player/PlayerMovement.hpp"
#include "game/arena/WaveLogic/Wave.hpp"

namespace {

using namespace Characters::Enemy;
using engine::Vector3;

// Declares the three parameters of the enemy's animation over a single Idle state. There are no
// transitions, so tests read the parameters themselves and not the state they would lead to.
engine::AnimatorController EnemyParameters() {
    engine::AnimatorController controller;
    controller.Parameters = {{"IsWalking", engine::AnimatorParameterType::Bool},
                             {"WalkingId", engine::AnimatorParameterType::Float},
                             {"Attack", engine::AnimatorParameterType::Trigger}};
    controller.Layers     = {engine::AnimatorLayer{"Base Layer", "Idle", {{"Idle", 1.0f}}, {}}};
    return controller;
}

// MakePlayer and MakeEnemy remember what they built last, and the accessors below work on those
// pointers. They must therefore be called after the matching Make function.
class EnemyTest : public testing::Test {
protected:
    engine::World    world;
    // Every death adds its point of experience.
    enemy_side::ScopedService<Services::Experience::IExperienceService> experience{
        std::make_shared<enemy_side::FakeExperienceService>()};
    engine::Entity*  player = nullptr;
    engine::Entity*  enemyRoot = nullptr;
    engine::Animator* animator = nullptr;

    // A fixed seed makes the drawn speeds and aim points the same on every run.
    void SetUp() override { engine::Random::InitState(5); }

    // A player that stands where it is put: no input service.
    engine::Entity& MakePlayer(Vector3 at) {
        // Creation and wiring stay within one BeginBuild and EndBuild pair, as they do for the
        // enemy; a new component or SetParts call belongs inside it too.
        world.BeginBuild();
        engine::Entity& entity = world.CreateEntity("Player");
        entity.transform().SetPosition(at);
        auto& controller = entity.AddComponent<engine::CharacterController>();
        controller.SetCenter(Vector3(0.0f, 1.0f, 0.0f));
        entity.AddComponent<Characters::Player::PlayerMovement>().SetCharacterController(controller);
        // The health is what makes the player a victim: a collider whose entity has none is not
        // struck.
        entity.AddComponent<enemy_side::FakeHealth>();
        world.EndBuild();
        player = &entity;
        return entity;
    }

    engine::Entity& MakeEnemy(Vector3 at, float speed = 3.0f, Data::Range range = {}, float rotationSpeed = 720.0f) {
        world.BeginBuild();
        engine::Entity& root = world.CreateEntity("Enemy");
        root.transform().SetPosition(at);
        enemy_side::BuildPlainEnemy(root, 10);
        animator = &root.AddComponent<engine::Animator>(EnemyParameters());
        // BuildPlainEnemy leaves the EnemyAnimator without an Animator, so it is supplied here,
        // still inside the build.
        root.GetComponent<EnemyAnimator>()->SetAnimator(*animator);
        root.GetComponent<EnemyMovement>()->SetMovement(speed, range, rotationSpeed);
        // Each blow takes 4 points and the next follows after 0.5 seconds. The timings in the
        // striking tests are built on these two numbers.
        root.GetComponent<EnemyAttack>()->SetAttack(4.0f, 0.5f);
        world.EndBuild();
        enemyRoot = &root;
        return root;
    }

    EnemyMovement&            Movement() { return *enemyRoot->GetComponent<EnemyMovement>(); }
    EnemyAttack&              Attack() { return *enemyRoot->GetComponent<EnemyAttack>(); }
    // The true includes inactive entities, so the volume is found even after a test has switched
    // it off.
    Characters::TriggerObserver& Volume() { return *enemyRoot->GetComponentInChildren<Characters::TriggerObserver>(true); }
    enemy_side::FakeHealth&   Victim() { return *player->GetComponent<enemy_side::FakeHealth>(); }
    engine::Collider&         VictimCollider() { return *player->GetComponent<engine::CharacterController>(); }
    // Height is left out, so a fall or a difference in level does not count towards the distance.
    float                     FlatDistance() {
        Vector3 d = player->transform().position() - enemyRoot->transform().position();
        d.y       = 0.0f;
        return d.magnitude();
    }
};

// ---- walking

TEST_F(EnemyTest, EnemiesOfOneTemplateDrawTheirOwnSpeedWithinTheRange) {
    std::set<float> speeds;
    for (int i = 0; i < 6; ++i) {
        // A base of 3 with an offset between -0.5 and 0.5 gives 2.5 to 3.5. More than one distinct
        // value among six enemies shows that the draw is made for each enemy.
        const float speed = MakeEnemy(Vector3(3.0f * i, 0, 0), 3.0f, {-0.5f, 0.5f}).GetComponent<EnemyMovement>()->MovementSpeed();
        EXPECT_GE(speed, 2.5f);
        EXPECT_LE(speed, 3.5f);
        speeds.insert(speed);
    }
    EXPECT_GT(speeds.size(), 1u);
}

TEST_F(EnemyTest, WalksAtThePlayerFacingItAndStandsAtTwoUnits) {
    engine::Physics::SetGravity(Vector3::zero); // no floor here
    MakePlayer(Vector3(0, 0, 10));
    MakeEnemy(Vector3(0, 0, 0));
    Volume().entity().SetActive(false); // its strike would stop it earlier
    // Starts facing away from the player, so the facing check at the end can pass only if the
    // enemy has turned.
    enemyRoot->transform().SetRotation(engine::Quaternion::Euler(0, 180, 0));
    world.Frames(2);
    EXPECT_TRUE(animator->GetBool("IsWalking"));

    // The enemy has to cover 8 of the 10 units, about 2.7 seconds at speed 3, and the half turn at
    // 720 degrees per second takes a quarter of a second. Four seconds leave room for both.
    world.Seconds(4.0f);
    EXPECT_FALSE(Movement().enabled());
    EXPECT_FALSE(animator->GetBool("IsWalking"));
    EXPECT_LE(FlatDistance(), EnemyMovement::MinimalDistance);
    // The lower bound shows that it stopped on the first steps inside the limit: at speed 3 it
    // covers about 0.05 in a sixtieth of a second.
    EXPECT_GT(FlatDistance(), EnemyMovement::MinimalDistance - 0.1f);
    EXPECT_LT(Vector3::Angle(enemyRoot->transform().forward(), Vector3::forward), 1.0f);

    // It does not follow by itself; the next exit from its attack volume sets it off again.
    player->transform().SetPosition(Vector3(0, 0, 20));
    world.Seconds(0.5f);
    EXPECT_FALSE(Movement().enabled());
    // Raised by hand, because the volume was switched off above and reports nothing through
    // physics.
    Volume().TriggerExit.Raise(VictimCollider());
    EXPECT_TRUE(Movement().enabled());
    const float before = FlatDistance();
    world.Seconds(0.5f);
    // Half a second at speed 3 covers about 1.5 units, so asking for more than 1 leaves a margin.
    EXPECT_LT(FlatDistance(), before - 1.0f);
}

TEST_F(EnemyTest, TurningIsLimitedByTheRotationSpeed) {
    engine::Physics::SetGravity(Vector3::zero);
    MakePlayer(Vector3(10, 0, 0));
    // At 90 degrees per second, half a second turns it 45 degrees, halfway to the player. A speed
    // of 0 keeps the direction to the player constant meanwhile.
    MakeEnemy(Vector3(0, 0, 0), 0.0f, {}, 90.0f); // standing still, facing +z, the player at its right
    world.Seconds(0.5f);
    EXPECT_NEAR(Vector3::Angle(enemyRoot->transform().forward(), Vector3::forward), 45.0f, 3.0f);
}

TEST_F(EnemyTest, CloseToTheChasePointItOnlyFalls) {
    // The flat distance is only about 0.07, too little for the enemy to take a horizontal step.
    MakePlayer(Vector3(0.05f, 0, 0.05f));
    MakeEnemy(Vector3(0, 5, 0));
    world.Frame(1.0f / 60.0f);
    const Vector3 at = enemyRoot->transform().position();
    EXPECT_NEAR(at.x, 0.0f, 1e-4f);
    EXPECT_NEAR(at.z, 0.0f, 1e-4f);
    // More than 0.1 in one sixtieth of a second is over 6 units per second. A fall that gathers
    // speed from rest under 9.81 would cover only about 0.003 in that frame, so the fall must be
    // fast from the start.
    EXPECT_LT(at.y, 5.0f - 0.1f);
}

// ---- striking

TEST_F(EnemyTest, EnteringStrikesAtOnceThenEveryDelayWhileInside) {
    // The player stands far outside the attack volume, so the entries and exits in this test are
    // only the ones raised by hand.
    MakePlayer(Vector3(0, 0, 50));
    MakeEnemy(Vector3(0, 0, 0));
    world.Frames(1);
    Volume().TriggerEnter.Raise(VictimCollider());
    EXPECT_EQ(Victim().Blows, (std::vector<float>{4.0f}));
    EXPECT_FALSE(Movement().enabled()) << "it stands to strike";

    world.Seconds(0.45f);
    EXPECT_EQ(Victim().Blows.size(), 1u);
    // This makes 1.07 seconds in all, so blows have landed at 0, 0.5 and 1.0.
    world.Seconds(0.62f); // just over twice the delay in all
    EXPECT_EQ(Victim().Blows.size(), 3u);
}

TEST_F(EnemyTest, LeavingAndComingBackWithinOneWaitKeepsTheRunningSequence) {
    MakePlayer(Vector3(0, 0, 50));
    MakeEnemy(Vector3(0, 0, 0));
    world.Frames(1);
    Volume().TriggerEnter.Raise(VictimCollider());
    world.Seconds(0.2f);
    Volume().TriggerExit.Raise(VictimCollider());
    EXPECT_TRUE(Movement().enabled());
    world.Seconds(0.1f);
    // The entry comes at 0.3 seconds while the wait begun at 0 still runs. A fresh sequence would
    // strike at once, so a count of 1 shows that the old one was kept.
    Volume().TriggerEnter.Raise(VictimCollider());
    EXPECT_EQ(Victim().Blows.size(), 1u) << "no second sequence";
    // Now at 0.55 seconds, just past the end of the first wait at 0.5.
    world.Seconds(0.25f);
    EXPECT_EQ(Victim().Blows.size(), 2u) << "the pending wait ends on time";
}

TEST_F(EnemyTest, AnExitEndsTheSequenceWhenItsWaitRunsOut) {
    MakePlayer(Vector3(0, 0, 50));
    MakeEnemy(Vector3(0, 0, 0));
    world.Frames(1);
    Volume().TriggerEnter.Raise(VictimCollider());
    // The exit comes while the first wait is still running. When that wait ends the victim is no
    // longer inside, so no second blow lands.
    Volume().TriggerExit.Raise(VictimCollider());
    world.Seconds(2.0f);
    EXPECT_EQ(Victim().Blows.size(), 1u);
    Volume().TriggerEnter.Raise(VictimCollider());
    EXPECT_EQ(Victim().Blows.size(), 2u) << "a new entry starts a new sequence";
}

TEST_F(EnemyTest, DisablingTheAttackDuringAWaitLandsNoFurtherBlow) {
    MakePlayer(Vector3(0, 0, 50));
    MakeEnemy(Vector3(0, 0, 0));
    world.Frames(1);
    Volume().TriggerEnter.Raise(VictimCollider());
    world.Seconds(0.2f);
    Attack().StopAttack();
    world.Seconds(2.0f);
    EXPECT_EQ(Victim().Blows.size(), 1u);
    Volume().TriggerEnter.Raise(VictimCollider());
    EXPECT_EQ(Victim().Blows.size(), 1u) << "a disabled attack ignores entries";

    // Enabling the attack again does not resume the old sequence; the strike comes with the next
    // entry.
    Attack().StartAttack();
    Volume().TriggerEnter.Raise(VictimCollider());
    EXPECT_EQ(Victim().Blows.size(), 2u);
}

TEST_F(EnemyTest, ADeadVictimOrOneWithoutHealthIsNotStruck) {
    MakePlayer(Vector3(0, 0, 50));
    MakeEnemy(Vector3(0, 0, 0));
    world.BeginBuild();
    engine::Entity& crate = world.CreateEntity("Crate");
    auto&           box   = crate.AddComponent<engine::BoxCollider>();
    world.EndBuild();
    world.Frames(1);

    // The crate has a collider but no health, so the enemy neither stops walking nor starts a
    // sequence.
    Volume().TriggerEnter.Raise(box);
    EXPECT_TRUE(Movement().enabled());
    EXPECT_FALSE(Attack().IsAttacking());

    // With blows of 4 the health goes from 6 to 2 and then to -2, so the second blow is the lethal
    // one.
    Victim().CurrentValue = 6.0f;
    Volume().TriggerEnter.Raise(VictimCollider());
    world.Seconds(0.55f);
    EXPECT_EQ(Victim().Blows.size(), 2u);
    EXPECT_LE(Victim().Current(), 0.0f);
    world.Seconds(2.0f);
    EXPECT_EQ(Victim().Blows.size(), 2u) << "the sequence ends with the victim";
    EXPECT_FALSE(Movement().enabled()) << "and the enemy stands until an exit";
}

TEST_F(EnemyTest, NoStrikeWhileTheGameIsPaused) {
    MakePlayer(Vector3(0, 0, 50));
    MakeEnemy(Vector3(0, 0, 0));
    world.Frames(1);
    Volume().TriggerEnter.Raise(VictimCollider());
    // The wait runs on scaled time, so at a scale of 0 it makes no progress however many seconds
    // the world is run.
    engine::Time::SetTimeScale(0.0f);
    world.Seconds(3.0f);
    EXPECT_EQ(Victim().Blows.size(), 1u);
    // The scale is a global setting, so it must be back at 1 before the test ends. The pending
    // wait then continues and the second blow lands within 0.55 seconds.
    engine::Time::SetTimeScale(1.0f);
    world.Seconds(0.55f);
    EXPECT_EQ(Victim().Blows.size(), 2u);
}

// The whole road through physics: the player's capsule walks into the volume and out again.
TEST_F(EnemyTest, APlayerWalkingIntoTheVolumeIsStruckAndLeavingSetsTheEnemyOff) {
    engine::Physics::SetGravity(Vector3::zero);
    // With a speed of 0 the enemy stays put, so the contact can come only from the player's own
    // movement.
    MakeEnemy(Vector3(0, 0, 0), 0.0f);
    MakePlayer(Vector3(0, 0, 6));
    world.Frames(3);
    EXPECT_TRUE(Victim().Blows.empty());

    auto* controller = player->GetComponent<engine::CharacterController>();
    // Sixty steps of 0.1 cover the whole 6 units to the enemy at most. The loop stops at the first
    // blow, which keeps the later count at exactly 1.
    for (int i = 0; i < 60 && Victim().Blows.empty(); ++i) {
        controller->Move(Vector3(0, 0, -0.1f));
        world.Frames(1);
    }
    EXPECT_EQ(Victim().Blows.size(), 1u);
    EXPECT_FALSE(Movement().enabled());

    // One move of 5 units carries the player out of the volume; the frames after it let physics
    // report the exit.
    controller->Move(Vector3(0, 0, 5.0f));
    world.Frames(3);
    EXPECT_TRUE(Movement().enabled());
    EXPECT_FALSE(Attack().IsAttacking());
}

// ---- health and what targeting reads

TEST_F(EnemyTest, HealthIsUnsetUntilCalculatedAndUnclampedAfterDeath) {
    MakeEnemy(Vector3(0, 0, 0));
    EnemyHealth& health = *enemyRoot->GetComponent<EnemyHealth>();
    EXPECT_EQ(health.Current(), 0.0f);
    int changes = 0;
    health.OnHealthChanged().Subscribe([&] { ++changes; });

    // Current health is 0 here, so a single point brings it to -1 and the enemy is dead.
    health.TakeDamage(1.0f);
    EXPECT_FALSE(enemyRoot->GetComponent<Enemy>()->IsActive()) << "never calculated: the first hit kills";
    health.TakeDamage(2.0f);
    // The second hit takes it from -1 to -3 and still raises the change event, so neither the
    // value nor the notice stops at death.
    EXPECT_EQ(health.Current(), -3.0f);
    EXPECT_EQ(changes, 2);

    health.CalculateHealth(0.5f);
    // The base of 10 is raised by the multiplier of 0.5, that is 10 * 1.5 = 15, and current health
    // is filled up to the new maximum.
    EXPECT_EQ(health.Max(), 15.0f);
    EXPECT_EQ(health.Current(), 15.0f);
    EXPECT_EQ(changes, 2) << "calculating announces nothing";
}

TEST_F(EnemyTest, ShootersGetDifferentAimPointsAndTheCentreForDistances) {
    world.BeginBuild();
    engine::Entity& root = world.CreateEntity("Enemy");
    enemy_side::BuildPlainEnemy(root, 10);
    std::vector<engine::Transform*> points;
    for (int i = 0; i < 3; ++i) {
        engine::Entity& point = world.CreateEntity("Aim", &root.transform());
        point.transform().SetLocalPosition(Vector3(0, 0.5f * (i + 1), 0));
        points.push_back(&point.transform());
    }
    engine::Entity& center = world.CreateEntity("Center", &root.transform());
    center.transform().SetLocalPosition(Vector3(0, 1.1f, 0));
    Enemy& enemy = *root.GetComponent<Enemy>();
    // Replaces the parts set by BuildPlainEnemy, where the root was both the only aim point and
    // the centre.
    enemy.SetParts(points, center.transform(), *root.GetComponent<EnemyDeath>(), *root.GetComponent<EnemyHealth>());
    world.EndBuild();

    std::set<float> heights;
    // Thirty even draws from three points would miss one of them in only about 1 run in 60000, and
    // the fixed seed makes the outcome repeat. The heights are exact in binary, so they can be
    // compared as a set of floats.
    for (int i = 0; i < 30; ++i) heights.insert(enemy.BodyPartPosition().y);
    EXPECT_EQ(heights, (std::set<float>{0.5f, 1.0f, 1.5f}));
    EXPECT_EQ(enemy.Position(), Vector3(0, 1.1f, 0));
}

// The listener reads IsActive from inside the notice, so a target that still counted as active at
// that moment would be recorded as true.
TEST_F(EnemyTest, DeathTurnsTheTargetOffOnceAfterIsActiveIsFalse) {
    MakeEnemy(Vector3(0, 0, 0));
    Enemy& enemy = *enemyRoot->GetComponent<Enemy>();
    enemyRoot->GetComponent<EnemyHealth>()->CalculateHealth(0.0f);
    std::vector<bool> seen;
    enemy.OnDisabled().Subscribe([&](ITarget* target) {
        EXPECT_EQ(target, &enemy);
        seen.push_back(target->IsActive());
    });
    enemy_side::Kill(enemy);
    // The second kill hits an enemy that is already dead. It must not raise the notice again, so
    // the list keeps a single entry.
    enemy_side::Kill(enemy);
    EXPECT_EQ(seen, (std::vector<bool>{false}));
}

} // namespace

namespace {

// ---- waves of standing enemies

TEST_F(EnemyTest, AWaveWakesItsEnemiesOnceAndOnlyForThePlayer) {
    MakePlayer(Vector3(0, 0, 30));
    MakeEnemy(Vector3(0, 0, 0));
    // Enemies of a wave wait standing, so the movement is stopped before the world runs its first
    // frame.
    Movement().StopMovement();
    world.BeginBuild();
    engine::Entity& waveEntity = world.CreateEntity("Wave");
    waveEntity.AddComponent<engine::BoxCollider>(Vector3(4, 2, 4)).SetIsTrigger(true);
    auto& volume = waveEntity.AddComponent<Characters::TriggerObserver>();
    // The wave is given the movements it should start and the volume whose entry starts them.
    waveEntity.AddComponent<WaveLogic::Wave>().SetParts({&Movement()}, volume);
    engine::Entity& crate = world.CreateEntity("Crate");
    auto&           box   = crate.AddComponent<engine::BoxCollider>();
    world.EndBuild();
    world.Frames(1);

    // The crate is not the player, so its entry must neither wake the enemy nor use up the wave.
    volume.TriggerEnter.Raise(box);
    EXPECT_FALSE(Movement().enabled());
    volume.TriggerEnter.Raise(VictimCollider());
    EXPECT_TRUE(Movement().enabled());
    // The wave drops its subscription after firing, so later entries cannot start movement that
    // has since been stopped.
    EXPECT_FALSE(volume.TriggerEnter.HasListeners()) << "a wave fires once";
}

} // namespace
