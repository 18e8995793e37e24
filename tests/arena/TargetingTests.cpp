/*
 * Checks how the arena picks a target and hands it to a weapon. Targets enter the observer's list,
 * the finder takes the one nearest to the player's transform and announces it, and a weapon's
 * detector passes an announced target on once it is within range. The first fixture joins the real
 * observer, provider and finder around a fake spawner; the second drives detectors from a fake
 * finder and the real range ability. A group must be in the observer's list before the finder
 * hears of it, and a dead target must leave that list before the finder searches again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerSideSupport.hpp"
#include "game/arena/Services/Abilities/ShootingRangeAbility/ShootingRangeAbilityService.hpp"
#include "game/arena/Services/BehavioursProvider/BehavioursProvider.hpp"
#include "game/arena/Services/NearestEnemyFinder/NearestTargetFinderService.hpp"
#include "game/arena/Services/TargetsObserver/TargetsObserver.hpp"
#include "game/arena/Weapon/WeaponTargetDetector.hpp"

namespace {

using Characters::Enemy::ITarget;
using engine::Vector3;
using player_side::FakeTarget;
using player_side::MakeTarget;

// The observer and the finder as the game builds them (observer first), around a player at the origin.
class TargetingTest : public testing::Test {
protected:
    player_side::FakeGroupSpawner                        spawner;
    Services::BehavioursProvider::BehavioursProvider     provider;
    Services::TargetsObserver::TargetsObserver           observer{&spawner};
    // Destruction runs in reverse order: the finder goes before the world that holds its runner,
    // while the observer and the provider outlive the world and its targets.
    engine::World                                        world;
    player_side::RoutineHost&                            runner = world.CreateEntity("Runner").AddComponent<player_side::RoutineHost>();
    Services::NearestEnemyFinder::NearestTargetFinderService finder{&runner, &spawner, &provider, &observer};
    engine::Entity&                                      player = world.CreateEntity("Player");
    std::vector<ITarget*>                                announced;

    void SetUp() override {
        provider.SetPlayerTransform(&player.transform());
        // Subscribed before a test calls StartSearch, whose first announcement comes during that
        // call.
        finder.OnTargetFound().Subscribe([this](ITarget* target) { announced.push_back(target); });
    }

    // A group arrives as the spawner announces it: listed first, then the finder hears of it.
    void Spawn(const std::vector<ITarget*>& targets) {
        // Raising the event first would have the finder search a list without the new group.
        observer.AddTargets(targets);
        spawner.OnGroupSpawned().Raise(nullptr);
    }
};

TEST_F(TargetingTest, TheObserverListsInArrivalOrderAndAnnouncesEachDeathAfterTheListChanged) {
    FakeTarget& a = MakeTarget(world, "A", Vector3(1, 0, 0));
    FakeTarget& b = MakeTarget(world, "B", Vector3(2, 0, 0));
    FakeTarget& c = MakeTarget(world, "C", Vector3(3, 0, 0));
    observer.AddTargets({&a, &b});
    observer.AddTargets({&c});
    std::vector<std::size_t> sizes;
    // Reads the list from inside the notice: 2 rather than 3 shows that the dead target is removed
    // before listeners are called.
    observer.OnTargetDisabled().Subscribe([&] { sizes.push_back(observer.ActiveTargets().size()); });

    b.Die();
    ASSERT_EQ(observer.ActiveTargets().size(), 2u);
    EXPECT_EQ(observer.ActiveTargets()[0].Get(), &a);
    EXPECT_EQ(observer.ActiveTargets()[1].Get(), &c);
    EXPECT_EQ(sizes, (std::vector<std::size_t>{2}));

    // Cleared at the end of a run: no notice, and later deaths are not heard.
    observer.Clear();
    a.Die();
    EXPECT_TRUE(observer.ActiveTargets().empty());
    EXPECT_EQ(sizes.size(), 1u);
    EXPECT_FALSE(a.OnDisabled().HasListeners());
}

TEST_F(TargetingTest, StartingTheSearchAnnouncesTheNearestAtOnceAndAgainEveryTwoAndAHalfSeconds) {
    FakeTarget& far  = MakeTarget(world, "Far", Vector3(0, 0, 9));
    FakeTarget& near = MakeTarget(world, "Near", Vector3(4, 0, 0));
    observer.AddTargets({&far, &near});
    finder.StartSearch();
    EXPECT_EQ(announced, (std::vector<ITarget*>{&near}));

    // The two waits stop two frames short of 2.5 s and then go one frame past it, so the test does
    // not hang on the exact frame in which the step falls.
    world.Seconds(2.5f - 2.0f / 60.0f);
    EXPECT_EQ(announced.size(), 1u);
    world.Seconds(3.0f / 60.0f);
    EXPECT_EQ(announced, (std::vector<ITarget*>{&near, &near})); // the same target is announced again
}

TEST_F(TargetingTest, ATieGoesToTheTargetListedFirst) {
    FakeTarget& first  = MakeTarget(world, "First", Vector3(0, 0, 5));
    FakeTarget& second = MakeTarget(world, "Second", Vector3(5, 0, 0));
    // Both lie at distance 5, so a later target replaces an earlier one just when it is strictly
    // nearer.
    observer.AddTargets({&first, &second});
    finder.StartSearch();
    EXPECT_EQ(finder.NearestTarget(), &first);
}

TEST_F(TargetingTest, AGroupArrivingWhileATargetIsCurrentWaitsForTheNextCadenceStep) {
    FakeTarget& old = MakeTarget(world, "Old", Vector3(0, 0, 8));
    observer.AddTargets({&old});
    finder.StartSearch();
    world.Seconds(1.0f);

    FakeTarget& closer = MakeTarget(world, "Closer", Vector3(0, 0, 2));
    Spawn({&closer});
    EXPECT_EQ(announced, (std::vector<ITarget*>{&old}));
    // 1.0 s + 1.6 s passes the step at 2.5 s, where the target at distance 2 beats the one at 8.
    world.Seconds(1.6f);
    EXPECT_EQ(announced.back(), &closer);
}

TEST_F(TargetingTest, AGroupArrivingWhileNoTargetIsCurrentIsSearchedAtOnce) {
    finder.StartSearch();
    EXPECT_TRUE(announced.empty());
    FakeTarget& first = MakeTarget(world, "First", Vector3(0, 0, 8));
    Spawn({&first});
    EXPECT_EQ(announced, (std::vector<ITarget*>{&first}));
}

// The observer subscribed first, so the finder searches a list without the dead target.
TEST_F(TargetingTest, TheDeathOfTheCurrentTargetBringsTheNextAndTheLastDeathNone) {
    FakeTarget& a = MakeTarget(world, "A", Vector3(0, 0, 2));
    FakeTarget& b = MakeTarget(world, "B", Vector3(0, 0, 6));
    observer.AddTargets({&a, &b});
    finder.StartSearch();
    // Die leads to the next announcement within the same call, as no frame runs in between. After
    // the last death null is not announced, so the count stays at 2.
    a.Die();
    EXPECT_EQ(announced, (std::vector<ITarget*>{&a, &b}));
    b.Die();
    EXPECT_EQ(announced.size(), 2u);
    EXPECT_EQ(finder.NearestTarget(), nullptr);
    EXPECT_FALSE(b.OnDisabled().HasListeners());
}

TEST_F(TargetingTest, ClearingStopsTheCadenceAndForgetsTheTarget) {
    finder.StartSearch();
    finder.Clear(); // with no current target: only the search stops
    EXPECT_FALSE(finder.IsSearching());

    FakeTarget& a = MakeTarget(world, "A", Vector3(0, 0, 2));
    // The group's arrival does not restart a cleared search, even over 3 s, longer than one step.
    // The target stays in the observer's list, though, and the next StartSearch finds it.
    Spawn({&a});
    world.Seconds(3.0f);
    EXPECT_TRUE(announced.empty());

    finder.StartSearch();
    ASSERT_EQ(announced.size(), 1u);
    finder.Clear();
    EXPECT_EQ(finder.NearestTarget(), nullptr);
    a.Die(); // heard by the observer only
    EXPECT_EQ(announced.size(), 1u);
}

TEST_F(TargetingTest, TheCadenceStandsStillWhileTheGameIsPaused) {
    FakeTarget& a = MakeTarget(world, "A", Vector3(0, 0, 2));
    observer.AddTargets({&a});
    finder.StartSearch();
    engine::Time::SetTimeScale(0.0f);
    // These 10 s would hold four steps of 2.5 s if the search ran on unscaled time.
    world.Seconds(10.0f);
    EXPECT_EQ(announced.size(), 1u);
    engine::Time::SetTimeScale(1.0f);
    world.Seconds(2.6f);
    EXPECT_EQ(announced.size(), 2u);
}

// ---- the weapon's detector

class DetectorTest : public testing::Test {
protected:
    // The finder and the ability come before the world, so they still exist when the world's end
    // destroys the detectors, which unsubscribe from both.
    player_side::FakeFinder                                            finder;
    Services::Abilities::ShootingRangeAbility::ShootingRangeAbilityService rangeAbility;
    engine::World                                                      world;
    Weapon::WeaponTargetDetector&  detector = world.CreateEntity("Weapon").AddComponent<Weapon::WeaponTargetDetector>();
    std::vector<ITarget*>          detected;

    void SetUp() override {
        detector.Construct(10.0f, &finder, &rangeAbility);
        detector.OnTargetDetected().Subscribe([this](ITarget* target) { detected.push_back(target); });
    }
};

TEST_F(DetectorTest, AnAnnouncedTargetIsPassedOnOnceWhenItComesWithinRange) {
    FakeTarget& target = MakeTarget(world, "Target", Vector3(0, 0, 12));
    finder.Announce(&target);
    world.Frames(5);
    EXPECT_TRUE(detected.empty());

    // The range is inclusive: 12 is outside, exactly 10 is inside.
    target.transform().SetPosition(Vector3(0, 0, 10));
    world.Frames(1);
    EXPECT_EQ(detected, (std::vector<ITarget*>{&target}));

    // Locked: leaving and coming back passes nothing until the next announcement.
    target.transform().SetPosition(Vector3(0, 0, 11));
    world.Frames(1);
    target.transform().SetPosition(Vector3(0, 0, 5));
    world.Frames(3);
    EXPECT_EQ(detected.size(), 1u);
    finder.Announce(&target);
    world.Frames(1);
    EXPECT_EQ(detected.size(), 2u);
}

TEST_F(DetectorTest, TheRangeAbilityWidensEveryLiveDetectorAtOnce) {
    auto& second = world.CreateEntity("Second").AddComponent<Weapon::WeaponTargetDetector>();
    second.Construct(5.0f, &finder, &rangeAbility);
    // Two levels multiply the base range by 1.44: 10 becomes 14.4 and 5 becomes 7.2. No frame runs
    // before the checks, so the change arrives within the upgrade calls.
    rangeAbility.UpgradeToNextLevel();
    rangeAbility.UpgradeToNextLevel();
    EXPECT_FLOAT_EQ(detector.CurrentRange(), 14.4f);
    EXPECT_FLOAT_EQ(second.CurrentRange(), 7.2f);

    // Cleared at the end of a run without a notice: the detector keeps its last range.
    rangeAbility.Clear();
    EXPECT_FLOAT_EQ(detector.CurrentRange(), 14.4f);
}

TEST_F(DetectorTest, ADestroyedDetectorLeavesTheServices) {
    world.Destroy(detector.entity());
    // The detector is gone after this frame, so its reference must not be used again; the checks
    // read just the two services.
    world.Frames(1);
    EXPECT_FALSE(finder.OnTargetFound().HasListeners());
    EXPECT_FALSE(rangeAbility.OnLevelChanged().HasListeners());
}

} // namespace
