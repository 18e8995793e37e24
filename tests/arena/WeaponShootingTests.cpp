/*
 * Checks the firing cadence of a weapon and how it takes and drops targets. A target announced by
 * the fake finder goes through the detector to the shooting, which fires at once when idle and
 * otherwise when its running wait ends; the recording shooting type keeps the time and target of
 * each shot. Arm has to run before the first announcement, because the shooting listens to the
 * detector only from its first frame. The speed and range services are shared with the weapon, so
 * a test can upgrade them before or after arming. Losing a target only requests a stop, and the
 * sequence ends when the wait does.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PlayerSideSupport.hpp"
#include "engine/anim/Animator.hpp"
#include "game/arena/Services/Abilities/ShootingRangeAbility/ShootingRangeAbilityService.hpp"
#include "game/arena/Services/Abilities/ShootingSpeedAbility/ShootingSpeedAbilityService.hpp"
#include "game/arena/Weapon/Pistol.hpp"
#include "game/arena/Weapon/Shooting/WeaponShooting.hpp"
#include "game/arena/Weapon/WeaponAnimator.hpp"
#include "game/arena/Weapon/WeaponTargetDetector.hpp"

namespace {

using Characters::Enemy::ITarget;
using engine::Vector3;
using player_side::FakeTarget;
using player_side::MakeTarget;

constexpr float Frame = 1.0f / 60.0f;

// A weapon at the origin with a recording shooting type; its detector hears the fake finder.
class WeaponShootingTest : public testing::Test {
protected:
    player_side::FakeFinder                                                finder;
    Services::Abilities::ShootingSpeedAbility::ShootingSpeedAbilityService speedAbility;
    Services::Abilities::ShootingRangeAbility::ShootingRangeAbilityService rangeAbility;
    // Declared after the finder and the services, so it is destroyed before them and the weapon's
    // components never outlive what they listen to. The references below are initialised from it
    // and must stay after it.
    engine::World                                                          world;
    engine::Entity&                         weaponEntity = world.CreateEntity("Weapon");
    Weapon::WeaponTargetDetector&           detector     = weaponEntity.AddComponent<Weapon::WeaponTargetDetector>();
    player_side::RecordingShootingType&     shots        = weaponEntity.AddComponent<player_side::RecordingShootingType>();
    Weapon::Shooting::WeaponShooting&       shooting     = weaponEntity.AddComponent<Weapon::Shooting::WeaponShooting>();
    Weapon::Pistol&                         weapon       = weaponEntity.AddComponent<Weapon::Pistol>();

    // Wires the parts first, then hands both components the same range. The fire rate is in shots
    // per minute, so 60 means one shot a second. The null part is the weapon animator, which these
    // tests do without unless they set one.
    void Arm(float fireRate, float range = 10.0f, float damage = 7.0f) {
        shooting.SetParts(detector, nullptr, shots);
        weapon.SetShooting(&shooting);
        detector.Construct(range, &finder, &rangeAbility);
        shooting.Construct(fireRate, range, damage, nullptr, &speedAbility, &rangeAbility);
        world.Frames(1); // the shooting listens to the detector from its first frame
    }

    // Shots fired within `seconds` from now.
    std::size_t ShotsWithin(float seconds) {
        const std::size_t before = shots.ShotTimes.size();
        world.Seconds(seconds);
        return shots.ShotTimes.size() - before;
    }
};

TEST_F(WeaponShootingTest, TheIntervalIsSixtyOverTheUpgradedFireRate) {
    // Two upgrades raise the rate by a factor of 1.44, from 60 to 86.4, so the interval drops from
    // 1 s to 60 / 86.4 = 0.694 s.
    speedAbility.UpgradeToNextLevel();
    speedAbility.UpgradeToNextLevel();
    Arm(60.0f);
    EXPECT_FLOAT_EQ(speedAbility.GetUpgradedFireRate(60.0f), 86.4f);
    EXPECT_NEAR(shooting.ShotInterval(), 60.0f / 86.4f, 1e-6f);
    EXPECT_FLOAT_EQ(shots.Damage, 7.0f);

    FakeTarget& target = MakeTarget(world, "Target", Vector3(0, 0, 5));
    finder.Announce(&target);
    world.Frames(1);
    ASSERT_EQ(shots.ShotTimes.size(), 1u);
    world.Seconds(3.0f);
    // The first shot fell in the frame of the announcement. Within the next 3 s come those at
    // about 0.69, 1.39, 2.08 and 2.78 s, five in all. Shots fall on whole frames, hence the
    // tolerance of one frame below.
    ASSERT_GE(shots.ShotTimes.size(), 5u);
    for (std::size_t i = 1; i < shots.ShotTimes.size(); ++i)
        EXPECT_NEAR(shots.ShotTimes[i] - shots.ShotTimes[i - 1], 0.694f, Frame);
}

TEST_F(WeaponShootingTest, AnIdleWeaponFiresInTheFrameItTakesATarget) {
    Arm(60.0f);
    FakeTarget& target = MakeTarget(world, "Target", Vector3(0, 0, 5));
    finder.Announce(&target);
    // The clock moves on at the start of the coming frame, so a shot fired in that frame carries
    // the present time plus one frame.
    const float taken = engine::Time::time() + Frame;
    world.Frames(1);
    ASSERT_EQ(shots.ShotTimes.size(), 1u);
    EXPECT_NEAR(shots.ShotTimes[0], taken, 1e-4f);
    EXPECT_EQ(shooting.Target(), &target);
}

// Retargeting keeps the cadence: the next shot comes when the running wait ends.
TEST_F(WeaponShootingTest, ATargetTakenDuringAWaitIsFiredAtWhenTheWaitEnds) {
    // Chosen to give an interval of exactly 0.7 s, since 60 / (60 / 0.7) = 0.7.
    Arm(60.0f / 0.7f);
    FakeTarget& first = MakeTarget(world, "First", Vector3(0, 0, 5));
    finder.Announce(&first);
    world.Frames(1);
    const float firstShot = shots.ShotTimes.at(0);
    first.Die();
    world.Seconds(0.2f);
    FakeTarget& second = MakeTarget(world, "Second", Vector3(0, 0, 6));
    finder.Announce(&second);
    world.Frames(1);
    // About 0.22 s after the first shot the new target is already held but not fired at. The death
    // neither cut the wait short nor started a new one, so the second shot is due at 0.7 s.
    EXPECT_EQ(shots.ShotTimes.size(), 1u);
    world.Seconds(0.6f);
    ASSERT_EQ(shots.ShotTimes.size(), 2u);
    EXPECT_NEAR(shots.ShotTimes[1] - firstShot, 0.7f, Frame);
    EXPECT_EQ(shots.ShotTargets[1], &second);
}

TEST_F(WeaponShootingTest, AHeldTargetIsDroppedBeyondTheRangeAndTheMargin) {
    Arm(60.0f);
    FakeTarget& target = MakeTarget(world, "Target", Vector3(0, 0, 9));
    finder.Announce(&target);
    world.Frames(1);
    // Beyond the range of 10 but still within the margin, so the target is kept. At 10.8 it is
    // dropped: the limit for a held target lies between the two.
    target.transform().SetPosition(Vector3(0, 0, 10.7f));
    world.Frames(2);
    EXPECT_EQ(shooting.Target(), &target);
    target.transform().SetPosition(Vector3(0, 0, 10.8f));
    world.Frames(1);
    EXPECT_EQ(shooting.Target(), nullptr);
    // Dropping a target also ends the subscription to its death; otherwise a later death of this
    // target could still reach the shooting.
    EXPECT_FALSE(target.OnDisabled().HasListeners());
    // The running wait still ends, and then the sequence stops without firing.
    EXPECT_TRUE(shooting.IsFiring());
    // Longer than the 1 s interval, so the pending wait certainly ends within it.
    EXPECT_EQ(ShotsWithin(1.1f), 0u);
    EXPECT_FALSE(shooting.IsFiring());
}

TEST_F(WeaponShootingTest, ATargetArrivingBeforeTheWaitEndsUndoesTheStop) {
    Arm(60.0f);
    FakeTarget& first = MakeTarget(world, "First", Vector3(0, 0, 5));
    finder.Announce(&first);
    world.Frames(1);
    first.Die(); // stop requested
    world.Seconds(0.5f);
    FakeTarget& second = MakeTarget(world, "Second", Vector3(0, 0, 5));
    finder.Announce(&second);
    // The stop was requested right after the first shot. 0.5 s and 0.6 s make 1.1 s, just past the
    // end of the wait at 1 s, and by then the new target has withdrawn the stop: one shot falls
    // and the sequence goes on.
    EXPECT_EQ(ShotsWithin(0.6f), 1u);
    EXPECT_TRUE(shooting.IsFiring());
}

// Either order of the finder's next announcement and the shooting's own death notice works.
TEST_F(WeaponShootingTest, ADeathClearsTheTargetWhetherOrNotTheNextWasAnnouncedFirst) {
    Arm(60.0f);
    FakeTarget& first  = MakeTarget(world, "First", Vector3(0, 0, 5));
    FakeTarget& second = MakeTarget(world, "Second", Vector3(0, 0, 6));
    // The finder hears the death first and announces the next target before the shooting hears it.
    first.OnDisabled().Subscribe([&](ITarget*) { finder.Announce(&second); });
    finder.Announce(&first);
    world.Frames(1);
    first.Die();
    // The second target is announced by now, but the detector holds it until its next frame.
    // Passed on at once, it would be in place when the shooting handles the first one's death,
    // which could then clear the wrong target.
    EXPECT_EQ(shooting.Target(), nullptr);
    world.Frames(1); // the detector passes the next one on
    EXPECT_EQ(shooting.Target(), &second);
    world.Seconds(1.05f);
    EXPECT_EQ(shots.ShotTargets.back(), &second);
}

TEST_F(WeaponShootingTest, AFasterFireRateTakesEffectAtTheNextWait) {
    Arm(60.0f);
    FakeTarget& target = MakeTarget(world, "Target", Vector3(0, 0, 5));
    finder.Announce(&target);
    world.Frames(1);
    world.Seconds(0.5f);
    speedAbility.UpgradeToNextLevel(); // interval 1 s -> 1 / 1.22 s
    // 1.05 s after the first shot. The wait that was already running keeps its old length of 1 s,
    // so the upgrade halfway through does not move the second shot.
    world.Seconds(0.55f);
    ASSERT_EQ(shots.ShotTimes.size(), 2u);
    EXPECT_NEAR(shots.ShotTimes[1] - shots.ShotTimes[0], 1.0f, Frame);
    // The next wait uses the new rate: 1 / 1.22 = 0.82 s, which puts the third shot at about 1.82
    // s. The clock now stands near 1.9 s, well before a fourth.
    world.Seconds(0.85f);
    ASSERT_EQ(shots.ShotTimes.size(), 3u);
    EXPECT_NEAR(shots.ShotTimes[2] - shots.ShotTimes[1], 1.0f / 1.22f, Frame);
}

TEST_F(WeaponShootingTest, DisablingTheShootingEndsTheSequenceAtItsNextStepAndLeavesTheServices) {
    Arm(60.0f);
    FakeTarget& target = MakeTarget(world, "Target", Vector3(0, 0, 5));
    finder.Announce(&target);
    world.Frames(1);
    weapon.DisableShooting();
    // Three intervals without a shot, although the target is alive and in range. The wait that was
    // running when the shooting was disabled ends in here too, which is why IsFiring is false
    // afterwards.
    EXPECT_EQ(ShotsWithin(3.0f), 0u);
    EXPECT_FALSE(shooting.IsFiring());
    EXPECT_FALSE(target.OnDisabled().HasListeners());
    EXPECT_FALSE(speedAbility.OnLevelChanged().HasListeners());
    EXPECT_FALSE(detector.OnTargetDetected().HasListeners());
    EXPECT_EQ(shooting.Target(), &target); // kept, only no longer heard
}

TEST_F(WeaponShootingTest, PausedGameHoldsTheCadence) {
    Arm(60.0f);
    FakeTarget& target = MakeTarget(world, "Target", Vector3(0, 0, 5));
    finder.Announce(&target);
    world.Frames(1);
    engine::Time::SetTimeScale(0.0f);
    // Five intervals of unscaled time add no shot and do not build up a backlog either: after the
    // pause, 1.05 s bring one shot, not several.
    EXPECT_EQ(ShotsWithin(5.0f), 0u);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(ShotsWithin(1.05f), 1u);
}

TEST_F(WeaponShootingTest, EveryShotPlaysTheShootTrigger) {
    engine::AnimatorController controller;
    controller.Parameters = {{"Shoot", engine::AnimatorParameterType::Trigger}};
    engine::AnimatorLayer layer;
    layer.States = {{"Idle", 1.0f, true}, {"Shoot", 0.5f, false}};
    engine::AnimatorTransition kick;
    // Lets the trigger lead into Shoot from whatever state the layer is in. There is no transition
    // out of Shoot, so the state still holds when it is checked after the frame.
    kick.From       = std::string(engine::AnimatorTransition::AnyState);
    kick.To         = "Shoot";
    kick.Conditions = {engine::AnimatorCondition::Trigger("Shoot")};
    layer.Transitions = {kick};
    controller.Layers = {layer};
    auto& animator       = weaponEntity.AddComponent<engine::Animator>(controller);
    auto& weaponAnimator = weaponEntity.AddComponent<Weapon::WeaponAnimator>();
    weaponAnimator.SetAnimator(&animator);
    Arm(60.0f);
    // Arm has passed a null animator, so the parts are set again with the real one, before the
    // first target and therefore before the first shot.
    shooting.SetParts(detector, &weaponAnimator, shots);
    FakeTarget& target = MakeTarget(world, "Target", Vector3(0, 0, 5));
    finder.Announce(&target);
    world.Frames(1);
    EXPECT_TRUE(animator.IsInState(0, "Shoot"));
}

} // namespace
