// Money, the run's reward, abilities, weapon unlocking and damage upgrades: the numbers of the rules.
#include <gtest/gtest.h>

#include <map>

#include "game/arena/Services/Abilities/InFlightService/InFlightService.hpp"
#include "game/arena/Services/Abilities/PlayerMovementSpeedAbility/MovementSpeedAbilityService.hpp"
#include "game/arena/Services/Abilities/ReboundService/ReboundService.hpp"
#include "game/arena/Services/Abilities/ShootingRangeAbility/ShootingRangeAbilityService.hpp"
#include "game/arena/Services/Abilities/ShootingSpeedAbility/ShootingSpeedAbilityService.hpp"
#include "game/arena/Services/DeadTargetCounter/IDeadTargetCounterService.hpp"
#include "game/arena/Services/GameFail/IGameFailHandler.hpp"
#include "game/arena/Services/GameReward/IGameRewardService.hpp"
#include "game/arena/Services/Money/MoneyService.hpp"
#include "game/arena/Services/SaveLoad/SaveLoadSubject.hpp"
#include "game/arena/Services/StaticData/IStaticDataService.hpp"
#include "game/arena/Services/Weapon/WeaponDamageEnhancerService.hpp"
#include "game/arena/Services/WeaponUnlocker/WeaponUnlockerService.hpp"

namespace arena_test {
namespace {

using Data::PlayerProgress;
using StaticData::Weapon::WeaponStaticData;
using StaticData::Weapon::WeaponTypeId;

// Weapons with the loss counts and damages a test needs.
class FakeStaticData final : public Services::StaticData::IStaticDataService {
    StaticData::Group::GroupStaticData                _groups;
    StaticData::Group::GroupSpawnerStaticData         _spawner;
    std::map<WeaponTypeId, WeaponStaticData>          _weapons;

public:
    // Weapon ids follow the order of the list, starting at 0. {0, 3, 5, 2} gives the pistol 0
    // losses, the four-barrel shotgun 3, the rifle 5 and the self-loading shotgun 2.
    FakeStaticData(std::initializer_list<int> neededLoses, float pistolDamage = 10.0f) {
        int id = 0;
        for (int needed : neededLoses) {
            WeaponStaticData weapon;
            weapon.WeaponTypeId       = static_cast<WeaponTypeId>(id++);
            weapon.NeededCountOfLoses = needed;
            // `id` has already been raised above, so the factor is the id plus one: with a pistol
            // damage of 10 the weapons get 10, 20, 30 and 40.
            weapon.Stats.Damage       = pistolDamage * static_cast<float>(id);
            _weapons[weapon.WeaponTypeId] = weapon;
        }
    }
    void                                       Load() override {}
    const StaticData::Group::GroupStaticData&  ForGroup() const override { return _groups; }
    // at() throws std::out_of_range for a weapon the test did not list, so a wrong id shows up as
    // a failure and not as an empty weapon.
    const WeaponStaticData& ForWeapon(WeaponTypeId id) const override { return _weapons.at(id); }
    StaticData::Window::WindowConfig ForWindow(Services::Windows::WindowId) const override { return {}; }
    const StaticData::Group::GroupSpawnerStaticData& ForGroupsSpawner() const override { return _spawner; }
};

// ---- money, reward, fail

class MoneyTest : public testing::Test {
protected:
    // Must be declared before the money service, which hooks itself up to the subject on
    // construction; that link is how the tests set and read the stored amount.
    Services::SaveLoad::SaveLoadSubject _subject;
    Services::Money::MoneyService       _money{&_subject};
    int                                 _changes = 0;

    void SetUp() override { _money.OnChanged().Subscribe([this] { ++_changes; }); }
};

TEST_F(MoneyTest, EveryChangeClampsAtZeroAndIsAnnouncedEvenWhenNothingMoved) {
    struct Case {
        const char* Name;
        int         Start;
        bool        Add;
        int         Value;
        int         Expected;
    };
    // A negative value works in the opposite direction: removing -15 from 10 gives 25. Two billion
    // plus two billion does not fit in 32 bits and stops at the largest int.
    const Case cases[] = {
        {"remove more than there is", 50, false, 80, 0},
        {"add a negative amount to nothing", 0, true, -5, 0},
        {"add nothing", 30, true, 0, 30},
        {"remove from nothing", 0, false, 10, 0},
        {"add past the 32-bit range", 2'000'000'000, true, 2'000'000'000, 2'147'483'647},
        {"remove a negative amount", 10, false, -15, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PlayerProgress start;
        start.MoneyCount = c.Start;
        _subject.NotifyAboutProgressLoaded(start);
        // Loading the starting amount raises the event too, so the counter is reset here to count
        // only the operation under test.
        _changes = 0;
        c.Add ? _money.Add(c.Value) : _money.Remove(c.Value);
        EXPECT_EQ(_money.Money(), c.Expected);
        EXPECT_EQ(_changes, 1);
    }
}

TEST_F(MoneyTest, StoredNegativeMoneyLoadsAsZeroAndTheSaveWritesTheAmount) {
    PlayerProgress progress;
    progress.MoneyCount = -20;
    // Loading corrects -20 to 0 and announces it once, like any other change.
    _subject.NotifyAboutProgressLoaded(progress);
    EXPECT_EQ(_money.Money(), 0);
    EXPECT_EQ(_changes, 1);
    _money.Add(15);
    // Saves into the same record, so the -20 still standing there must be overwritten with 15.
    _subject.NotifyAboutSavingProgress(progress);
    EXPECT_EQ(progress.MoneyCount, 15);
}

struct Kills final : Services::DeadTargetCounter::IDeadTargetCounterService {
    int  Count = 0;
    int  DeadTargetsCount() const override { return Count; }
    void Clear() override { Count = 0; }
};

TEST(GameRewardTest, TenMoneyPerKillAskedAnyNumberOfTimes) {
    Kills                                 kills;
    Services::GameReward::GameRewardService reward(&kills);
    EXPECT_EQ(reward.GetReward(), 0);
    kills.Count = 7;
    // Seven kills at ten each. The reward is worked out from the current count, and asking does
    // not use it up, so the second call gives 70 again.
    EXPECT_EQ(reward.GetReward(), 70);
    EXPECT_EQ(reward.GetReward(), 70);
}

TEST(GameFailHandlerTest, RaisesToEverySubscriberAndIsQuietWithoutOne) {
    Services::GameFail::GameFailHandler handler;
    // Raised before anyone listens. It must neither fail nor be delivered later, which is why only
    // one call is heard in the end.
    handler.FailHappened();
    int heard = 0;
    handler.OnHappened().Subscribe([&] { ++heard; });
    handler.FailHappened();
    EXPECT_EQ(heard, 1);
}

// ---- abilities

TEST(AbilityTest, PercentageAbilitiesAddTwentyTwoPercentOfTheBasePerLevelUpToFive) {
    using Services::Abilities::ShootingRangeAbility::ShootingRangeAbilityService;
    using Services::Abilities::ShootingSpeedAbility::ShootingSpeedAbilityService;
    // One factor per pass: 1 + 0.22 x level, reaching 2.10 at level 5. The last entry repeats
    // because the sixth upgrade no longer raises the level.
    const float factors[] = {1.00f, 1.22f, 1.44f, 1.66f, 1.88f, 2.10f, 2.10f};
    ShootingSpeedAbilityService speed;
    ShootingRangeAbilityService range;
    int                         speedEvents = 0;
    speed.OnLevelChanged().Subscribe([&] { ++speedEvents; });
    // The values are checked before the upgrade, so pass 0 sees the base value and pass 6 sees the
    // result of six upgrades, still at level 5.
    for (int level = 0; level < 7; ++level) {
        SCOPED_TRACE(level);
        EXPECT_NEAR(speed.GetUpgradedFireRate(100.0f), 100.0f * factors[level], 1e-3f);
        EXPECT_NEAR(range.GetUpgradedRange(10.0f), 10.0f * factors[level], 1e-4f);
        speed.UpgradeToNextLevel();
        range.UpgradeToNextLevel();
    }
    EXPECT_EQ(speed.CurrentLevel(), 5);
    EXPECT_EQ(speedEvents, 7) << "raised at the cap too";
    // Computed as base / 100 x 22 x level + base, in single precision.
    EXPECT_EQ(range.GetUpgradedRange(10.0f), 10.0f / 100.0f * 22.0f * 5.0f + 10.0f);

    // Returns to level 0. A listener that caches the fire rate gets no event for it and has to
    // read the value again.
    speed.Clear();
    EXPECT_EQ(speedEvents, 7) << "clearing announces nothing";
    EXPECT_EQ(speed.GetUpgradedFireRate(100.0f), 100.0f);
}

TEST(AbilityTest, RangeLevelTwoOnRangeTenGivesFourteenPointFour) {
    Services::Abilities::ShootingRangeAbility::ShootingRangeAbilityService range;
    range.UpgradeToNextLevel();
    range.UpgradeToNextLevel();
    // 10 / 100 x 22 x 2 adds 4.4 to the base of 10.
    EXPECT_FLOAT_EQ(range.GetUpgradedRange(10.0f), 14.4f);
}

TEST(AbilityTest, WalkingGainsOneUnitPerLevelAndBulletAbilitiesCountLevels) {
    Services::Abilities::PlayerMovementSpeedAbility::MovementSpeedAbilityService walking;
    Services::Abilities::ReboundService::ReboundService                          rebound;
    Services::Abilities::InFlightService::InFlightService                        inFlight;
    EXPECT_FALSE(rebound.IsActive());
    EXPECT_FALSE(inFlight.IsActive());
    // Six upgrades are one more than the cap of five, so walking ends at 4 + 5 = 9 and not at 10.
    for (int i = 0; i < 6; ++i) {
        walking.UpgradeToNextLevel();
        rebound.UpgradeToNextLevel();
        inFlight.UpgradeToNextLevel();
    }
    EXPECT_EQ(walking.GetUpgradedSpeed(4.0f), 9.0f);
    EXPECT_EQ(rebound.CurrentLevel(), 5);
    // For the bullet abilities being active follows the level: false before the first upgrade,
    // true after it, and false again once cleared.
    EXPECT_TRUE(inFlight.IsActive());
    rebound.Clear();
    walking.Clear();
    EXPECT_FALSE(rebound.IsActive());
    EXPECT_EQ(walking.GetUpgradedSpeed(4.0f), 4.0f);
}

// ---- weapon unlocking

class UnlockerTest : public testing::Test {
protected:
    // Losses needed by id: pistol 0, four-barrel shotgun 3, rifle 5, self-loading shotgun 2. The
    // percentages in the tests below follow from these.
    FakeStaticData                                   _staticData{{0, 3, 5, 2}};
    Services::GameFail::GameFailHandler              _fails;
    Services::SaveLoad::SaveLoadSubject              _subject;
    Services::WeaponUnlocker::WeaponUnlockerService  _unlocker{&_fails, &_staticData, &_subject};
    // A member rather than a local of SetUp, because after loading the unlocker goes on using this
    // record's own weapon list.
    PlayerProgress                                   _progress;

    void SetUp() override { _subject.NotifyAboutProgressLoaded(_progress); }
};

TEST_F(UnlockerTest, TheShotgunUnlocksAtItsThirdLostRunAndTheRifleBecomesCurrentAtTheNextLobby) {
    EXPECT_EQ(_unlocker.CurrentUnlockingWeaponId(), WeaponTypeId::Pistol);
    _unlocker.UpdateValues(); // the first lobby: the pistol needs no loss
    EXPECT_EQ(_unlocker.CurrentUnlockingWeaponId(), WeaponTypeId::FourBarrelShotgun);
    EXPECT_FLOAT_EQ(_unlocker.CurrentUnlockingPercentage(), 0.0f);
    // One, two and three losses out of three, rounded to one decimal.
    const float expected[] = {33.3f, 66.7f, 100.0f};
    for (float percentage : expected) {
        _fails.FailHappened();
        EXPECT_FLOAT_EQ(_unlocker.CurrentUnlockingPercentage(), percentage);
    }
    // The record's own list holds the new weapon at once.
    EXPECT_EQ(_progress.UnlockedWeapons, (std::vector<WeaponTypeId>{WeaponTypeId::Pistol, WeaponTypeId::FourBarrelShotgun}));
    // Compares addresses: both must be the same list, not two lists with equal contents.
    EXPECT_EQ(&_unlocker.AlreadyUnlockedWeapons(), &_progress.UnlockedWeapons);

    // Reaching 100 percent unlocks the weapon but keeps it current; only this call moves on to the
    // next one and starts its count from zero.
    _unlocker.UpdateValues();
    EXPECT_EQ(_unlocker.CurrentUnlockingWeaponId(), WeaponTypeId::Rifle);
    EXPECT_FLOAT_EQ(_unlocker.CurrentUnlockingPercentage(), 0.0f);
    _fails.FailHappened();
    // One loss out of the rifle's five.
    EXPECT_FLOAT_EQ(_unlocker.CurrentUnlockingPercentage(), 20.0f);
    _unlocker.UpdateValues(); // not yet unlocked: nothing moves
    EXPECT_EQ(_unlocker.CurrentUnlockingWeaponId(), WeaponTypeId::Rifle);

    _subject.NotifyAboutSavingProgress(_progress);
    // Weapon 2 is the rifle. The stored loss count is the one made towards it, not the total of
    // four losses in this test.
    EXPECT_EQ(_progress.WeaponId, 2);
    EXPECT_EQ(_progress.LosesCount, 1);
}

TEST_F(UnlockerTest, PercentagesKeepOneDecimalWithHalvesToEven) {
    // 1 of 8 is 12.5 exactly, 1 of 16 is 6.25 and 3 of 16 is 18.75.
    struct Case {
        int   Needed, Fails;
        float Expected;
    };
    // 6.25 and 18.75 are exact in binary, so they are true ties: 6.25 goes down to 6.2 and 18.75
    // up to 18.8, each to the even last digit. Rounding halves up would give 6.3 for the first.
    for (const Case c : {Case{8, 1, 12.5f}, Case{16, 1, 6.2f}, Case{16, 3, 18.8f}, Case{3, 2, 66.7f}, Case{7, 1, 14.3f}}) {
        SCOPED_TRACE(testing::Message() << c.Fails << " of " << c.Needed);
        // Built anew for each case, so no losses carry over. Only weapon 1 gets the case's target.
        FakeStaticData                                  data{{0, c.Needed, 1, 1}};
        Services::GameFail::GameFailHandler             fails;
        Services::SaveLoad::SaveLoadSubject             subject;
        Services::WeaponUnlocker::WeaponUnlockerService unlocker(&fails, &data, &subject);
        PlayerProgress                                  progress;
        // Starts past the pistol, so the losses count towards weapon 1 without a call to
        // UpdateValues.
        progress.WeaponId = 1;
        subject.NotifyAboutProgressLoaded(progress);
        for (int i = 0; i < c.Fails; ++i) fails.FailHappened();
        EXPECT_FLOAT_EQ(unlocker.CurrentUnlockingPercentage(), c.Expected);
    }
}

TEST_F(UnlockerTest, WithEveryWeaponUnlockedLossesChangeNothing) {
    // Loaded over the fresh record from SetUp. The last weapon needs two losses and has two, so it
    // stands at 100 percent; three more losses must neither raise the count nor add the weapon
    // again.
    _progress.UnlockedWeapons = {WeaponTypeId::Pistol, WeaponTypeId::FourBarrelShotgun, WeaponTypeId::Rifle,
                                 WeaponTypeId::SelfLoadingShotgun};
    _progress.WeaponId   = 3;
    _progress.LosesCount = 2;
    _subject.NotifyAboutProgressLoaded(_progress);
    for (int i = 0; i < 3; ++i) _fails.FailHappened();
    _unlocker.UpdateValues();
    EXPECT_EQ(_unlocker.FailsCount(), 2);
    EXPECT_FLOAT_EQ(_unlocker.CurrentUnlockingPercentage(), 100.0f);
    EXPECT_EQ(_progress.UnlockedWeapons.size(), 4u);
}

TEST_F(UnlockerTest, UnlockingEverythingReplacesTheListAndTheRecordGetsItAtTheNextSave) {
    _unlocker.UnlockAllWeapons();
    EXPECT_EQ(_unlocker.AlreadyUnlockedWeapons().size(), 4u);
    // The unlocker now works on a list of its own, so the record still holds only the pistol until
    // the next save.
    EXPECT_EQ(_progress.UnlockedWeapons.size(), 1u);
    EXPECT_EQ(_unlocker.CurrentUnlockingWeaponId(), WeaponTypeId::SelfLoadingShotgun);
    _subject.NotifyAboutSavingProgress(_progress);
    EXPECT_EQ(_progress.UnlockedWeapons.size(), 4u);
    EXPECT_EQ(_progress.WeaponId, 3);
    // Saving also joins the two again: from here the unlocker reads the record's list, as it does
    // after a load.
    EXPECT_EQ(&_unlocker.AlreadyUnlockedWeapons(), &_progress.UnlockedWeapons);
}

// ---- damage upgrades

class DamageUpgradeTest : public testing::Test {
protected:
    // Gives the pistol a base damage of 10 and the four-barrel shotgun 20.
    FakeStaticData                                 _staticData{{0, 3, 5, 2}, 10.0f};
    Services::SaveLoad::SaveLoadSubject            _subject;
    Services::Money::MoneyService                  _money{&_subject};
    Services::Weapon::WeaponDamageEnhancerService  _enhancer{&_staticData, &_money, &_subject};

    // The record is gone when this returns, so the services must take their numbers from it during
    // the call. Calling it again replaces both values, which lets one test try several states.
    void Load(int upgrades, int money) {
        PlayerProgress progress;
        progress.DamageUpgradeLevel = upgrades;
        progress.MoneyCount         = money;
        _subject.NotifyAboutProgressLoaded(progress);
    }
};

TEST_F(DamageUpgradeTest, PriceAndShownBonusByUpgradesBought) {
    struct Row {
        int Bought, Price, Bonus;
    };
    // The price is 240 x 1.5 to the power of the upgrades bought, with the fraction dropped only
    // at the end: seven upgrades give 4100.625, so 4100, while cutting at each step would give
    // 4099. The bonus already includes the upgrade on offer and is rounded to nearest: with two
    // bought, 1.2 x 1.2 x 1.2 is 1.728, shown as 73.
    const Row table[] = {{0, 240, 20},  {1, 360, 44},  {2, 540, 73},   {3, 810, 107}, {4, 1215, 149},
                         {5, 1822, 199}, {6, 2733, 258}, {7, 4100, 330}, {8, 6150, 416}};
    for (const Row& row : table) {
        SCOPED_TRACE(row.Bought);
        Load(row.Bought, 0);
        EXPECT_EQ(_enhancer.GetUpdateCost(), row.Price);
        EXPECT_EQ(_enhancer.CalculateDamagePercentage(), row.Bonus);
    }
}

TEST_F(DamageUpgradeTest, BuyingNeedsTheWholePriceAndPaysIt) {
    int changes = 0;
    _enhancer.OnLevelChanged().Subscribe([&] { ++changes; });
    // The second upgrade costs 360, so 359 is one short and the exact amount loaded next must be
    // enough.
    Load(1, 359);
    EXPECT_FALSE(_enhancer.CanUpdate());
    Load(1, 360);
    EXPECT_TRUE(_enhancer.CanUpdate());
    _enhancer.IncreaseUpgradeLevel();
    EXPECT_EQ(_money.Money(), 0);
    EXPECT_EQ(_enhancer.UpgradeLevel(), 2);
    // Counts only the purchase; the two loads before it announced nothing.
    EXPECT_EQ(changes, 1);
    PlayerProgress saved;
    // Saved into a new record whose level is 0, so the 2 must have been written by the enhancer.
    _subject.NotifyAboutSavingProgress(saved);
    EXPECT_EQ(saved.DamageUpgradeLevel, 2);
}

TEST_F(DamageUpgradeTest, DamageCompoundsTwentyPercentStepByStep) {
    Load(2, 0);
    EXPECT_FLOAT_EQ(_enhancer.CalculateDamageForWeapon(WeaponTypeId::Pistol), 14.4f);
    // Repeats the calculation step by step, 20 to 24 to 28.8, because the check below is exact and
    // 20 x 1.44 could round differently.
    float expected = 20.0f; // the shotgun's base here
    expected = expected + expected / 100.0f * 20.0f;
    expected = expected + expected / 100.0f * 20.0f;
    EXPECT_EQ(_enhancer.CalculateDamageForWeapon(WeaponTypeId::FourBarrelShotgun), expected);
}

TEST_F(DamageUpgradeTest, PricesBeyondAnyAmountOfMoneyCannotBeBought) {
    // 240 x 1.5 to the power of 60 is in the trillions, so the price is reported as the largest
    // int. The second load holds one less than that limit and therefore cannot pay.
    Load(60, 2'147'483'647);
    EXPECT_EQ(_enhancer.GetUpdateCost(), 2'147'483'647);
    Load(200, 2'147'483'646);
    EXPECT_FALSE(_enhancer.CanUpdate());
}

} // namespace
} // namespace arena_test
