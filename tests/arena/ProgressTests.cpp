// The stored progress record and its save cycle.
#include "tests/arena/ArenaFixture.hpp"

#include <functional>
#include <limits>

#include "game/arena/Infrastructure/States/GameLoopState.hpp"
#include "game/arena/Infrastructure/States/LobbyState.hpp"

#include "game/arena/Data/DataExtensions.hpp"
#include "game/arena/Data/PlayerProgress.hpp"
#include "game/arena/Services/Money/IMoneyService.hpp"
#include "game/arena/Services/PersistentProgress/IPersistentProgressService.hpp"
#include "game/arena/Services/SaveLoad/ISaveLoadService.hpp"
#include "game/arena/Services/SaveLoad/SaveLoadService.hpp"
#include "game/arena/Services/SaveLoad/SaveLoadSubject.hpp"
#include "game/arena/Services/SaveLoad/StoredProgressReader.hpp"
#include "game/arena/Services/TargetsObserver/ITargetsObserver.hpp"
#include "game/arena/Services/Weapon/WeaponDamageEnhancerService.hpp"
#include "game/arena/Services/WeaponUnlocker/IWeaponUnlockerService.hpp"
#include "game/arena/UI/Window/WindowBase.hpp"

namespace arena_test {
namespace {

using Data::PlayerProgress;
using StaticData::Weapon::WeaponTypeId;

// Compared as text, so member names, their order and the lack of spaces are all part of the stored
// format. Weapons are stored as numbers, with 0 for the pistol.
constexpr const char* DefaultRecord =
    R"({"MoneyCount":0,"DamageUpgradeLevel":0,"WeaponId":0,"LosesCount":0,"UnlockedWeapons":[0],)"
    R"("IsFirstStart":true,"IsAbilityFirstShow":true,"IsVibroEnabled":true})";

TEST(PlayerProgressTest, TheNewRecordIsStoredAsTheDefaultLine) {
    EXPECT_EQ(Data::ToJson(PlayerProgress{}), DefaultRecord);
    EXPECT_EQ(Data::ToDeserialized<PlayerProgress>(""), nullptr);
}

TEST(PlayerProgressTest, ReadingMatchesByNameIgnoresStrangersAndKeepsDefaultsForMissingMembers) {
    // The members stand in another order than the one they are written in, which shows that
    // position does not matter.
    auto progress = Data::ToDeserialized<PlayerProgress>(R"({"Extra":1,"IsFirstStart":false,"MoneyCount":42})");
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->MoneyCount, 42);
    EXPECT_FALSE(progress->IsFirstStart);
    EXPECT_EQ(progress->UnlockedWeapons, std::vector<WeaponTypeId>{WeaponTypeId::Pistol});
    EXPECT_TRUE(progress->IsAbilityFirstShow);
    EXPECT_TRUE(progress->IsVibroEnabled);
}

// Several observers write to one shared list, which makes the order between them visible.
struct Observer : Services::PersistentProgress::ISaveLoadProgressObserver {
    std::string         Name;
    // Not owned; the list must outlive the observer.
    std::vector<std::string>* Calls;
    Observer(std::string name, std::vector<std::string>& calls) : Name(std::move(name)), Calls(&calls) {}
    void LoadProgress(PlayerProgress&) override { Calls->push_back("load " + Name); }
    void SaveProgress(PlayerProgress&) override { Calls->push_back("save " + Name); }
};

TEST(SaveLoadSubjectTest, NotifiesInAttachOrderAndForgetsDetachedObservers) {
    std::vector<std::string> calls;
    Observer a("a", calls), b("b", calls), stranger("c", calls);
    Services::SaveLoad::SaveLoadSubject subject;
    PlayerProgress progress;
    subject.Attach(a);
    subject.Attach(b);
    // A second attach is kept as a second entry, so the list is now a, b, a and a load reaches `a`
    // twice. Detaching the stranger on the next line must leave that list alone.
    subject.Attach(a);
    subject.Detach(stranger);
    subject.NotifyAboutProgressLoaded(progress);
    // Removes only the first entry for `a`. What remains is b, a, hence "save b" before "save a".
    subject.Detach(a);
    subject.NotifyAboutSavingProgress(progress);
    EXPECT_EQ(calls, (std::vector<std::string>{"load a", "load b", "load a", "save b", "save a"}));
}

class SaveCycleTest : public ArenaTest {};

TEST_F(SaveCycleTest, FirstLaunchUsesTheDefaultRecordAndEveryNoticeSavesItOnce) {
    StartGame();
    EXPECT_FALSE(Store().Has("Progress")) << "nothing is saved before a notice";
    // The first lobby has cleared the first-start flag and moved the unlocking on past the pistol.
    const std::string expected = R"({"MoneyCount":0,"DamageUpgradeLevel":0,"WeaponId":1,"LosesCount":0,)"
                                 R"("UnlockedWeapons":[0],"IsFirstStart":false,"IsAbilityFirstShow":true,"IsVibroEnabled":true})";
    // Gaining and losing focus, pausing and resuming: each of the four notices must save. The
    // record is deleted before each one, so an earlier save cannot make a later check pass.
    for (bool value : {true, false}) {
        Store().Delete("Progress");
        _world->NotifyFocus(value);
        EXPECT_EQ(Store().GetString("Progress"), expected);
        Store().Delete("Progress");
        _world->NotifyPause(value);
        EXPECT_EQ(Store().GetString("Progress"), expected);
    }
}

// Start, earn money, go to the background, start a new process on the same folder: the money is there.
TEST_F(SaveCycleTest, MoneyEarnedBeforeAPauseIsThereAtTheNextLaunch) {
    StartGame();
    Service<Services::Money::IMoneyService>().Add(1234);
    _world->NotifyPause(true);
    // The order matters: the world goes first, while its services can still reach the store, and
    // the store is closed before it is opened again, so the second launch reads what really
    // reached the folder.
    _world.reset();
    engine::KeyValueStore::CloseDefault();

    engine::KeyValueStore::OpenDefault(_dataDir);
    StartGame();
    EXPECT_EQ(Service<Services::Money::IMoneyService>().Money(), 1234);
    EXPECT_NE(_world->FindObjectOfType<UI::Window::LobbyWindow>(), nullptr) << "no longer the first start";
}

TEST_F(SaveCycleTest, NegativeStoredMoneyLoadsAsZeroAndIsCorrectedAtTheNextSave) {
    Store().Set("Progress", R"({"MoneyCount":-5,"IsFirstStart":false})");
    StartGame();
    EXPECT_EQ(Service<Services::Money::IMoneyService>().Money(), 0);
    // Losing focus triggers the save, which replaces the stored -5 with the corrected 0.
    _world->NotifyFocus(false);
    EXPECT_EQ(Data::ToDeserialized<PlayerProgress>(Store().GetString("Progress"))->MoneyCount, 0);
}

TEST_F(SaveCycleTest, ObserversTakeTheirValuesFromTheStoredRecord) {
    // Weapon 1 with two losses counted: it needs three, so progress should read 2 / 3, or 66.7
    // percent.
    Store().Set("Progress", R"({"MoneyCount":500,"DamageUpgradeLevel":2,"WeaponId":1,"LosesCount":2,)"
                            R"("UnlockedWeapons":[0],"IsFirstStart":false})");
    StartGame();
    EXPECT_EQ(Service<Services::Money::IMoneyService>().Money(), 500);
    // UpgradeLevel is read from the concrete service. A cast to a reference throws std::bad_cast
    // if another implementation is registered, so the test fails rather than reading a wrong
    // object.
    auto& enhancer = dynamic_cast<Services::Weapon::WeaponDamageEnhancerService&>(
        Service<Services::Weapon::IWeaponDamageEnhancerService>());
    EXPECT_EQ(enhancer.UpgradeLevel(), 2);
    auto& unlocker = Service<Services::WeaponUnlocker::IWeaponUnlockerService>();
    EXPECT_EQ(unlocker.CurrentUnlockingWeaponId(), WeaponTypeId::FourBarrelShotgun);
    EXPECT_FLOAT_EQ(unlocker.CurrentUnlockingPercentage(), 66.7f);
}

// Only a text that is no record at all counts as a first launch; it is first copied aside.
TEST_F(SaveCycleTest, AnUnreadableTextIsKeptAsideAndTheGameStartsFresh) {
    struct Case {
        const char* Name;
        const char* Stored;
    };
    // Each text loses the whole record, not just one member. Names match by exact case, so
    // "moneyCount" is a stranger. 1e999 is beyond even a double, whereas 3000000000 in the member
    // cases further down is a readable number that costs only its own member.
    const Case cases[] = {
        {"not JSON", "{\"MoneyCount\":12"},
        {"not an object", "[1,2,3]"},
        {"none of the record's members (misspelt keys)", R"({"moneyCount":500,"Unlocked":[0,1]})"},
        {"a number too large for any member", R"({"MoneyCount":1e999})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Captured messages would otherwise carry over, and the warning from one case would
        // satisfy the check in the next.
        engine::Log::ClearCaptured();
        Store().Set("Progress", c.Stored);
        // A copy left from the previous case would push this one to a numbered key, and the check
        // on the plain key would see the old text.
        Store().Delete("Progress.unreadable");
        StartGame();
        EXPECT_EQ(Store().GetString("Progress.unreadable"), c.Stored);
        EXPECT_TRUE(engine::Log::Contains("[SaveLoad] The stored progress is unreadable"));
        EXPECT_NE(_world->FindObjectOfType<UI::Window::FirstStartLobby>(), nullptr);
        EXPECT_EQ(Service<Services::Money::IMoneyService>().Money(), 0);
        // Quitting saves, so from here on "Progress" holds a proper record again while the copy
        // must still hold the broken text.
        QuitGame();
        EXPECT_EQ(Store().GetString("Progress.unreadable"), c.Stored) << "the save leaves the copy alone";
        EXPECT_TRUE(Data::ToDeserialized<PlayerProgress>(Store().GetString("Progress")));
    }
}

TEST_F(SaveCycleTest, ALaterUnreadableTextNeverOverwritesOneKeptEarlier) {
    // Quitting replaces the broken text with a good record, so each round stores its text anew.
    // The third round repeats the first text to show that kept copies are compared by content.
    for (const char* text : {"first broken text", "second broken text", "first broken text"}) {
        Store().Set("Progress", text);
        StartGame();
        QuitGame();
    }
    EXPECT_EQ(Store().GetString("Progress.unreadable"), "first broken text");
    // The plain key takes the first text, and numbering starts at 2 for the next different one.
    EXPECT_EQ(Store().GetString("Progress.unreadable.2"), "second broken text");
    EXPECT_FALSE(Store().Has("Progress.unreadable.3")) << "a text kept already is not kept twice";
}

// Every member but one is good; the bad one takes its default, the rest survives.
TEST(StoredProgressTest, ABadMemberTakesItsDefaultAndTheRestIsKept) {
    // Each value differs from the member's default, so a member that was wrongly reset cannot go
    // unnoticed.
    const std::pair<std::string, std::string> good[] = {
        {"MoneyCount", "500"}, {"DamageUpgradeLevel", "2"},    {"WeaponId", "2"},           {"LosesCount", "1"},
        {"UnlockedWeapons", "[0,1]"}, {"IsFirstStart", "false"}, {"IsAbilityFirstShow", "false"}, {"IsVibroEnabled", "false"}};
    // Writes the good record with one value swapped. Values are raw JSON, so a string must bring
    // its own quotes: ("WeaponId", "9") gives
    // {"MoneyCount":500,"DamageUpgradeLevel":2,"WeaponId":9 and so on.
    auto textWith = [&](const std::string& member, const std::string& value) {
        std::string text;
        for (const auto& [name, goodValue] : good)
            text += (text.empty() ? "{\"" : ",\"") + name + "\":" + (name == member ? value : goodValue);
        return text + "}";
    };
    // The same values as `good` in typed form; the two must be changed together.
    PlayerProgress expectedGood;
    expectedGood.MoneyCount         = 500;
    expectedGood.DamageUpgradeLevel = 2;
    expectedGood.WeaponId           = 2;
    expectedGood.LosesCount         = 1;
    expectedGood.UnlockedWeapons    = {WeaponTypeId::Pistol, WeaponTypeId::FourBarrelShotgun};
    expectedGood.IsFirstStart = expectedGood.IsAbilityFirstShow = expectedGood.IsVibroEnabled = false;

    struct Case {
        const char*                          Member;
        const char*                          Bad;      // the member's stored value
        std::function<void(PlayerProgress&)> Expected; // applied to the good record
    };
    // Bad numbers fall back to the default and are not clamped: 3000000000 does not fit in 32 bits
    // and becomes 0, not the largest int. Lists are repaired entry by entry: [0,7,1] loses only
    // the unknown 7 and [0,1,1,0] only its repeats, so both end as the good [0,1] and need no
    // change to the expectation. A list with nothing valid left becomes the pistol alone.
    const Case cases[] = {
        {"MoneyCount", "-5", [](PlayerProgress& p) { p.MoneyCount = 0; }},
        {"MoneyCount", R"("lots")", [](PlayerProgress& p) { p.MoneyCount = 0; }},
        {"MoneyCount", "3000000000", [](PlayerProgress& p) { p.MoneyCount = 0; }},
        {"DamageUpgradeLevel", "-1", [](PlayerProgress& p) { p.DamageUpgradeLevel = 0; }},
        {"DamageUpgradeLevel", "2.5", [](PlayerProgress& p) { p.DamageUpgradeLevel = 0; }},
        {"WeaponId", "9", [](PlayerProgress& p) { p.WeaponId = 0; }},
        {"WeaponId", "-1", [](PlayerProgress& p) { p.WeaponId = 0; }},
        {"LosesCount", "-3", [](PlayerProgress& p) { p.LosesCount = 0; }},
        {"LosesCount", "null", [](PlayerProgress& p) { p.LosesCount = 0; }},
        {"UnlockedWeapons", "[0,7,1]", [](PlayerProgress&) {}},
        {"UnlockedWeapons", "[0,1,1,0]", [](PlayerProgress&) {}},
        {"UnlockedWeapons", "[]", [](PlayerProgress& p) { p.UnlockedWeapons = {WeaponTypeId::Pistol}; }},
        {"UnlockedWeapons", "[9]", [](PlayerProgress& p) { p.UnlockedWeapons = {WeaponTypeId::Pistol}; }},
        {"UnlockedWeapons", R"("all")", [](PlayerProgress& p) { p.UnlockedWeapons = {WeaponTypeId::Pistol}; }},
        {"IsFirstStart", "1", [](PlayerProgress& p) { p.IsFirstStart = true; }},
        {"IsVibroEnabled", R"("no")", [](PlayerProgress& p) { p.IsVibroEnabled = true; }},
    };
    for (const Case& c : cases) {
        const std::string text = textWith(c.Member, c.Bad);
        SCOPED_TRACE(text);
        const Services::SaveLoad::StoredProgress stored = Services::SaveLoad::ReadStoredProgress(text);
        // Stops the test here on null, because the record is dereferenced below.
        ASSERT_NE(stored.Progress, nullptr) << stored.WhyUnreadable;
        PlayerProgress expected = expectedGood;
        c.Expected(expected);
        // Comparing the JSON text covers all eight members at once, including those the case did
        // not touch.
        EXPECT_EQ(Data::ToJson(*stored.Progress), Data::ToJson(expected));
        // An empty list would let the loop below pass without checking anything.
        ASSERT_FALSE(stored.RepairedMembers.empty());
        // Searching backwards from position 0 can match only at the start, so each entry must
        // begin with the member's name.
        for (const std::string& repaired : stored.RepairedMembers)
            EXPECT_EQ(repaired.rfind(c.Member, 0), 0u) << "the warning names the member: " << repaired;
    }
}

TEST(StoredProgressTest, EverythingTheGameCanWriteReadsBackUnchanged) {
    // Guards against repairs that are too eager. The largest int, a level of 1001 and more than a
    // million losses are all legal, and the list [3,0] must keep its order rather than be sorted.
    for (const char* text : {
             R"({"MoneyCount":2147483647,"DamageUpgradeLevel":1001,"WeaponId":3,"LosesCount":1000001,"UnlockedWeapons":[0,1,2,3],)"
             R"("IsFirstStart":false,"IsAbilityFirstShow":false,"IsVibroEnabled":false})",
             R"({"MoneyCount":0,"DamageUpgradeLevel":2147483647,"WeaponId":1,"LosesCount":2147483647,"UnlockedWeapons":[3,0],)"
             R"("IsFirstStart":true,"IsAbilityFirstShow":true,"IsVibroEnabled":true})",
         }) {
        SCOPED_TRACE(text);
        const Services::SaveLoad::StoredProgress stored = Services::SaveLoad::ReadStoredProgress(text);
        ASSERT_NE(stored.Progress, nullptr) << stored.WhyUnreadable;
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(stored.RepairedMembers.empty()) << stored.RepairedMembers.front();
        EXPECT_EQ(Data::ToJson(*stored.Progress), text);
    }
}

TEST_F(SaveCycleTest, ARepairedRecordIsReportedKeptAsideAndSavedRepaired) {
    // Two members need repair, -5 and the doubled pistol, while level 3 and the first-start flag
    // are good and must come through unchanged.
    const std::string stored = R"({"MoneyCount":-5,"DamageUpgradeLevel":3,"UnlockedWeapons":[0,0],"IsFirstStart":false})";
    Store().Set("Progress", stored);
    StartGame();
    EXPECT_TRUE(engine::Log::Contains("[SaveLoad] The stored progress member MoneyCount -5 is negative"));
    EXPECT_TRUE(engine::Log::Contains("UnlockedWeapons holds Pistol twice"));
    // The copy is the full text as it was stored, under a different key from the one for
    // unreadable texts.
    EXPECT_EQ(Store().GetString("Progress.before-repair"), stored);
    EXPECT_NE(_world->FindObjectOfType<UI::Window::LobbyWindow>(), nullptr) << "the flags survived";
    QuitGame();
    const auto saved = Data::ToDeserialized<PlayerProgress>(Store().GetString("Progress"));
    EXPECT_EQ(saved->DamageUpgradeLevel, 3);
    EXPECT_EQ(saved->UnlockedWeapons, std::vector<WeaponTypeId>{WeaponTypeId::Pistol});
}

// Upgrades have no upper limit, and their arithmetic stays quick and sane at any level the record holds.
TEST_F(SaveCycleTest, AnyUpgradeLevelTheGameCanReachLoadsAndPrices) {
    Store().Set("Progress", R"({"DamageUpgradeLevel":2147483647,"IsFirstStart":false})");
    StartGame();
    auto& enhancer = Service<Services::Weapon::IWeaponDamageEnhancerService>();
    // The price grows by half with each level, so here it is far beyond an int and is reported as
    // the largest int instead of wrapping round.
    EXPECT_EQ(enhancer.GetUpdateCost(), std::numeric_limits<int>::max());
    EXPECT_FALSE(enhancer.CanUpdate());
    // A lower bound is enough: it accepts a huge or infinite float but rejects NaN and negative
    // results.
    EXPECT_GT(enhancer.CalculateDamageForWeapon(WeaponTypeId::Pistol), 1e30f);
}

// A target lowered by a content change below a count already reached still unlocks the weapon.
TEST_F(SaveCycleTest, ALossCountPastTheTargetUnlocksTheWeapon) {
    Store().Set("Progress", R"({"WeaponId":1,"LosesCount":7,"UnlockedWeapons":[0],"IsFirstStart":false})");
    StartGame(); // the lobby moves the unlocking on
    auto& unlocker = Service<Services::WeaponUnlocker::IWeaponUnlockerService>();
    // Seven losses against a target of three unlock only the shotgun. The four extra losses are
    // not carried over, so the rifle starts at 0 percent.
    EXPECT_EQ(unlocker.AlreadyUnlockedWeapons(),
              (std::vector<WeaponTypeId>{WeaponTypeId::Pistol, WeaponTypeId::FourBarrelShotgun}));
    EXPECT_EQ(unlocker.CurrentUnlockingWeaponId(), WeaponTypeId::Rifle);
    EXPECT_FLOAT_EQ(unlocker.CurrentUnlockingPercentage(), 0.0f);
}

// Without any focus or pause notice: a kill of the process right after loses neither.
TEST_F(SaveCycleTest, AFinishedRunAndEachPurchaseAreStoredAtOnce) {
    StartGame();
    auto& deaths = Service<Services::TargetsObserver::ITargetsObserver>().OnTargetDisabled();
    Machine().Enter<Infrastructure::States::GameLoopState>();
    // Raising the event stands in for 30 kills without any enemies; at ten money each the run is
    // worth 300.
    for (int i = 0; i < 30; ++i) deaths.Raise();
    ASSERT_TRUE(engine::DebugActions::Invoke("EndRun"));
    _world->Frames(1);
    // Read straight from the store, with no notice or quit in between, so the values can only come
    // from a save made by the end of the run itself.
    auto stored = Data::ToDeserialized<PlayerProgress>(Store().GetString("Progress"));
    ASSERT_NE(stored, nullptr) << "the run's end saved";
    EXPECT_EQ(stored->MoneyCount, 300) << "after its reward was paid";
    EXPECT_EQ(stored->LosesCount, 1) << "and the loss counted";

    Machine().Enter<Infrastructure::States::LobbyState>();
    // The first upgrade costs 240, which leaves 60 of the 300. Both the new level and the lower
    // amount must be in the store as soon as the call returns.
    Service<Services::Weapon::IWeaponDamageEnhancerService>().IncreaseUpgradeLevel();
    stored = Data::ToDeserialized<PlayerProgress>(Store().GetString("Progress"));
    EXPECT_EQ(stored->DamageUpgradeLevel, 1);
    EXPECT_EQ(stored->MoneyCount, 60);
}

} // namespace
} // namespace arena_test
