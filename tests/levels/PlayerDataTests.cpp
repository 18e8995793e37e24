// The level game's player record: first start, the record's operations, save points and bad stored data.
#include <climits>
#include <string>
#include <vector>

#include "engine/core/SceneManager.hpp"
#include "engine/core/StartupHooks.hpp"
#include "levels/LevelsFixture.hpp"

namespace levels_test {
namespace {

using LevelGame::Data::GameValues;
using LevelGame::Data::KeyValueSerialization;
using LevelGame::Data::PlayerData;

using PlayerDataTest = LevelsTest;

// The profile lives in memory after a first start: the defaults are there to read, but the store
// stays empty until focus is lost.
TEST_F(PlayerDataTest, FirstStartOwnsThePistolAndStoresTheFirstStartRecordOnFocusLoss) {
    CreateProfile();
    EXPECT_TRUE(engine::Log::Contains("No data stored under the key 6670108972"));
    EXPECT_EQ(GameValues::BoughtWeapons(), std::vector<std::string>{"001"});
    EXPECT_EQ(GameValues::GetCurrentMode(), LevelModes::Default);
    EXPECT_EQ(GameValues::GetCurrency(), 0);
    EXPECT_TRUE(GameValues::Sound());
    EXPECT_TRUE(GameValues::Vibration());
    EXPECT_FALSE(Stored().has_value()) << "loading writes nothing";

    _world->NotifyFocus(false);
    EXPECT_EQ(Stored(), std::string(FirstStartRecord));
}

TEST_F(PlayerDataTest, TheStartUpHookMakesOnePersistentProfileThatOutlivesSceneLoads) {
    // The scene builds nothing, so a profile found after loading it must have survived from
    // before.
    engine::SceneManager::RegisterScene("PlayerDataTest.Empty", [](engine::Scene&) {});
    engine::StartupHooks::RunAll();
    engine::Entity* profile = _world->Find("Player Profile");
    ASSERT_NE(profile, nullptr);
    EXPECT_NE(profile->GetComponent<GameValues>(), nullptr);

    engine::SceneManager::LoadScene("PlayerDataTest.Empty");
    _world->Frames(2);
    // The same address means the same entity, not a new profile under the old name; the count
    // below rules out a second one beside it.
    EXPECT_EQ(_world->Find("Player Profile"), profile);
    EXPECT_EQ(_world->FindObjectsOfType<GameValues>().size(), 1u);
}

// Each notification is tried in both directions, since only focus false and pause true may save.
TEST_F(PlayerDataTest, OnlyLosingFocusAndPausingWriteTheStore) {
    CreateProfile();
    GameValues::AddCurrency(10);
    _world->NotifyFocus(true);
    _world->NotifyPause(false);
    EXPECT_FALSE(Stored().has_value()) << "regaining focus and resuming are no save points";

    _world->NotifyPause(true);
    ASSERT_TRUE(Stored().has_value());
    EXPECT_NE(Stored()->find(R"("softCurrency":10)"), std::string::npos);

    GameValues::AddCurrency(5);
    _world->NotifyFocus(true);
    _world->NotifyPause(false);
    // Memory already holds 15 here, but the store keeps the 10 of the last save until focus is
    // really lost.
    EXPECT_NE(Stored()->find(R"("softCurrency":10)"), std::string::npos);
    _world->NotifyFocus(false);
    EXPECT_NE(Stored()->find(R"("softCurrency":15)"), std::string::npos);
}

TEST_F(PlayerDataTest, AStoredRecordComesBackAsItWasSaved) {
    CreateProfile();
    GameValues::IncreaseLevel();
    GameValues::SetCurrentMode(LevelModes::Fantasy);
    GameValues::IncreaseLoopMode(LevelModes::Past);
    GameValues::SetLevelCount(7);
    // Starting from 0 this sum still fits an int, so the value must come through saving and
    // loading exactly, without being cut down.
    GameValues::AddCurrency(INT_MAX - 3); // no cap on money the game can pay out
    GameValues::AddWeapon("004");
    GameValues::SetSoundSettings(false);
    GameValues::AlreadyShowRateUs();
    GameValues::SavePlayerData();
    // Kept as text so that the whole record can be compared after the restart, including members
    // that have no check of their own here.
    const std::string saved = *Stored();

    // Drops the profile together with its world, so the next CreateProfile has only the store to
    // read from.
    Restart();
    CreateProfile();
    EXPECT_EQ(LevelGame::Data::ToJson(GameValues::PlayerData()), saved);
    EXPECT_EQ(GameValues::GetCurrency(), INT_MAX - 3);
    EXPECT_EQ(GameValues::GetCurrentMode(), LevelModes::Fantasy);
}

TEST_F(PlayerDataTest, AddingAWeaponAlreadyOwnedLeavesTheListAlone) {
    CreateProfile();
    GameValues::AddWeapon("003");
    GameValues::AddWeapon("003");
    // A new player already owns 001, so this is a duplicate too, though this test never added it
    // before.
    GameValues::AddWeapon("001");
    EXPECT_EQ(GameValues::BoughtWeapons(), (std::vector<std::string>{"001", "003"}));
}

TEST_F(PlayerDataTest, ReadingAModeFillsBothListsToOneEntryPerMode) {
    CreateProfile();
    EXPECT_EQ(GameValues::GetModeProgress(LevelModes::Past), 0);
    // Reading one mode pads the list with zeros up to four entries, one for each mode, and not
    // just up to the one asked for.
    EXPECT_EQ(GameValues::PlayerData().levelClustersProgress, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_TRUE(GameValues::PlayerData().levelModeLoops.empty()) << "each list is padded by its own reads";
    EXPECT_EQ(GameValues::GetModeLoop(LevelModes::Future), 0);
    EXPECT_EQ(GameValues::PlayerData().levelModeLoops, (std::vector<int>{0, 0, 0, 0}));
    // An index outside the modes answers 0 instead of reaching past the end of the list.
    EXPECT_EQ(GameValues::GetModeProgress(static_cast<LevelModes>(9)), 0) << "no such mode";
}

// Padding must only ever lengthen a list: a fifth stored entry stays, and a short list keeps the
// values it has.
TEST_F(PlayerDataTest, LongerStoredListsAreKeptAndChangesBeforeAnyReadAreNotLost) {
    Put(R"({"levelClustersProgress":[1,2,3,4,5],"levelModeLoops":[2]})");
    CreateProfile();
    EXPECT_EQ(GameValues::GetModeProgress(LevelModes::Fantasy), 4);
    EXPECT_EQ(GameValues::PlayerData().levelClustersProgress.size(), 5u);

    GameValues::IncreaseLoopMode(LevelModes::Past);
    // No read came first, so the increase has to pad by itself: [2] becomes [2, 0, 0, 0], and then
    // Past at index 2 goes up to 1.
    EXPECT_EQ(GameValues::PlayerData().levelModeLoops, (std::vector<int>{2, 0, 1, 0}));
    GameValues::ResetModeProgress(LevelModes::Future);
    EXPECT_EQ(GameValues::GetModeProgress(LevelModes::Future), 0);
}

TEST_F(PlayerDataTest, ChangingModeAdvancesTheModeBeingLeft) {
    CreateProfile();
    GameValues::SetCurrentMode(LevelModes::Future);
    // Default is the mode being left, so its entry at index 0 goes from 0 to 1, while Future, the
    // mode entered, stays at 0.
    EXPECT_EQ(GameValues::PlayerData().levelClustersProgress, (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(GameValues::PlayerData().currentLevelMode, "Future");
    EXPECT_EQ(GameValues::GetCurrentMode(), LevelModes::Future);
}

TEST_F(PlayerDataTest, DecreasingByMoreThanThePlayerHasChangesNothing) {
    CreateProfile();
    GameValues::AddCurrency(30);
    // A price above the balance is refused as a whole: 30 stays 30 and does not drop to 0.
    // Spending exactly what is there is allowed.
    GameValues::DecreaseCurrency(50);
    EXPECT_EQ(GameValues::GetCurrency(), 30);
    GameValues::DecreaseCurrency(30);
    EXPECT_EQ(GameValues::GetCurrency(), 0);
}

TEST_F(PlayerDataTest, MoneyAndCountersStopAtTheEndOfTheirRangeInsteadOfWrapping) {
    // The money is 47 below INT_MAX, so adding 100 would overshoot by 53, and the level is already
    // at INT_MAX, so one step more would overflow.
    Put(R"({"currentLevel":2147483647,"softCurrency":2147483600})");
    CreateProfile();
    GameValues::AddCurrency(100);
    GameValues::IncreaseLevel();
    EXPECT_EQ(GameValues::GetCurrency(), INT_MAX);
    EXPECT_EQ(GameValues::GetCurrentLevel(), INT_MAX);
}

// What survives of a stored record with one bad member: that member starts from its default, with a
// warning naming it, and every other member is kept.
struct BadMember {
    // Becomes the end of the generated test's name, so it has to be unique and may hold only
    // letters, digits and underscores.
    const char* Name;
    const char* Member; // named in the warning
    std::string Stored;
};

class BadStoredMember : public LevelsTest, public testing::WithParamInterface<BadMember> {};

// Builds the expected record from the good values, puts the one bad member back to its default,
// and compares the two as JSON, so damage to any neighbouring member shows up as well.
TEST_P(BadStoredMember, ResetsThatMemberAloneWithAWarning) {
    const BadMember& bad = GetParam();
    Put(bad.Stored);
    CreateProfile();

    PlayerData expected;
    // These values repeat the ones in Record() below; a change to one has to be made in the other.
    expected.currentLevel     = 12;
    expected.currentLevelMode = "Past";
    expected.levelCount       = 20;
    expected.softCurrency     = 640;
    expected.boughtWeapons    = {"001", "002", "005"};
    expected.levelModeLoops   = {0, 0, 1, 0};
    expected.currentEquipWeapon = 4;
    const std::string member  = bad.Member;
    if (member == "currentLevel") expected.currentLevel = 0;
    if (member == "currentLevelMode") expected.currentLevelMode = "Default";
    if (member == "levelCount") expected.levelCount = 0;
    if (member == "softCurrency") expected.softCurrency = 0;
    // One bad id costs the whole list, not just that entry: 005 is valid and is still lost, which
    // leaves the first weapon alone.
    if (member == "boughtWeapons") expected.boughtWeapons = {"001"};
    // The same goes for the loops, where a single -1 among four entries empties the list.
    if (member == "levelModeLoops") expected.levelModeLoops = {};
    if (member == "sound") expected.sound = true;
    EXPECT_EQ(LevelGame::Data::ToJson(GameValues::PlayerData()), LevelGame::Data::ToJson(expected));

    // Loading may log other entries too, so it is enough that one warning names the member.
    bool named = false;
    for (const auto& entry : engine::Log::Entries())
        named |= entry.Level == engine::LogLevel::Warning && entry.Text.find(std::string("member ") + bad.Member) != std::string::npos;
    EXPECT_TRUE(named) << "a warning names " << bad.Member;
    EXPECT_FALSE(Store().Has(KeyValueSerialization::UnreadableKey)) << "the record as a whole was readable";
}

// Returns the good record with one piece of its text exchanged. The piece must occur exactly as
// written: if find() fails, replace() throws std::out_of_range.
std::string Record(const std::string& replace, const std::string& with) {
    std::string text = R"({"id":"","sound":true,"vibration":true,"currentLevel":12,"currentLevelMode":"Past",)"
                       R"("levelClustersProgress":[],"levelModeLoops":[0,0,1,0],"currentClusterLevel":0,"hasNoAds":false,)"
                       R"("levelCount":20,"softCurrency":640,"alreadyRateUs":false,"firstRateUs":true,"currentEquipWeapon":4,)"
                       R"("boughtWeapons":["001","002","005"]})";
    text.replace(text.find(replace), replace.size(), with);
    return text;
}

// The cases cover wrong types, values out of range and unknown names. 9999999999 is a whole number
// but lies above the int limit of 2147483647, 12.5 must not be rounded to a level, and neither the
// text "640" nor a 0 for a boolean is converted.
INSTANTIATE_TEST_SUITE_P(
    Records, BadStoredMember,
    testing::Values(BadMember{"MoneyAsText", "softCurrency", Record(R"("softCurrency":640)", R"("softCurrency":"640")")},
                    BadMember{"NegativeMoney", "softCurrency", Record(R"("softCurrency":640)", R"("softCurrency":-5)")},
                    BadMember{"FractionalLevel", "currentLevel", Record(R"("currentLevel":12)", R"("currentLevel":12.5)")},
                    BadMember{"NegativeLevel", "currentLevel", Record(R"("currentLevel":12)", R"("currentLevel":-1)")},
                    BadMember{"LevelBeyondInt", "currentLevel", Record(R"("currentLevel":12)", R"("currentLevel":9999999999)")},
                    BadMember{"NegativeCount", "levelCount", Record(R"("levelCount":20)", R"("levelCount":-3)")},
                    BadMember{"UnknownMode", "currentLevelMode", Record(R"("currentLevelMode":"Past")", R"("currentLevelMode":"Moon")")},
                    BadMember{"ModeAsNumber", "currentLevelMode", Record(R"("currentLevelMode":"Past")", R"("currentLevelMode":2)")},
                    BadMember{"NegativeLoop", "levelModeLoops", Record(R"("levelModeLoops":[0,0,1,0])", R"("levelModeLoops":[0,-1,1,0])")},
                    BadMember{"LoopsNotAList", "levelModeLoops", Record(R"("levelModeLoops":[0,0,1,0])", R"("levelModeLoops":{})")},
                    BadMember{"WeaponIdAsNumber", "boughtWeapons", Record(R"(["001","002","005"])", R"(["001",2,"005"])")},
                    BadMember{"SoundAsNumber", "sound", Record(R"("sound":true)", R"("sound":0)")}),
    [](const testing::TestParamInfo<BadMember>& info) { return std::string(info.param.Name); });

TEST_F(PlayerDataTest, AnUnreadableTextStartsFromTheDefaultsAndIsKeptOnce) {
    // Cut off in the middle of a name, so it does not parse; even the complete softCurrency before
    // the cut is not picked out of it.
    Put(R"({"softCurrency":640,"boughtWe)");
    CreateProfile();
    EXPECT_EQ(LevelGame::Data::ToJson(GameValues::PlayerData()), FirstStartRecord);
    EXPECT_TRUE(engine::Log::Contains("[GameValues] The stored player data is unreadable"));
    EXPECT_EQ(Store().Get(KeyValueSerialization::UnreadableKey), R"({"softCurrency":640,"boughtWe)");

    // This save replaces the broken text under the main key, so from here on the copy under
    // UnreadableKey is the only one left.
    _world->NotifyFocus(false);
    EXPECT_EQ(Stored(), std::string(FirstStartRecord));

    // A later unreadable text never replaces the one kept first, which is closer to the real progress.
    Put("[1,2,3]");
    // The text just stored is valid JSON but a list instead of an object, so it cannot serve as a
    // record either.
    Restart();
    CreateProfile();
    EXPECT_EQ(GameValues::GetCurrency(), 0);
    EXPECT_EQ(Store().Get(KeyValueSerialization::UnreadableKey), R"({"softCurrency":640,"boughtWe)");
}

TEST_F(PlayerDataTest, AnEmptyStoredTextIsANewPlayer) {
    Put("");
    CreateProfile();
    EXPECT_EQ(LevelGame::Data::ToJson(GameValues::PlayerData()), FirstStartRecord);
    // Nothing is set aside here, unlike for the broken text above, so the place stays free for a
    // record that held real progress.
    EXPECT_FALSE(Store().Has(KeyValueSerialization::UnreadableKey));
}

} // namespace
} // namespace levels_test
