/*
 * Plays levels through the lobby's play button and checks the analytics lines in the log together
 * with the records behind them. StartWithUi loads a saved state, Equip picks the weapon and Play
 * starts the level, in that order, since the start line already names the weapon. Finishing logs
 * the start fields again, followed by result, time and progress.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "game/levels/Data/GameValues.hpp"
#include "game/levels/UI/Screens/LobbyScreen.hpp"
#include "levels/ScreenFlowFixture.hpp"

namespace level_flow_test {
namespace {

using LevelGame::AnalyticService;
using LevelGame::GameEvents;
using LevelGame::Data::GameValues;
using LevelGame::UI::Screens::LobbyScreen;

class AnalyticsTest : public ScreenFlowTest {
protected:
    // Takes a position in the catalogue, not a weapon id; one past the end throws from at().
    void Equip(int catalogueIndex) {
        GameValues::SetCurrentEquipWeapon(content::levels::WeaponCatalogue().WeaponConfigs.at(static_cast<std::size_t>(catalogueIndex)));
    }
    void Play() { TapAt(PartOf(ScreenOf<LobbyScreen>(), "PlayButton")); }
    // Keeps the order of the record, so comparing the result checks the order of the fields as
    // well as their names.
    static std::vector<std::string> Keys(const AnalyticService::Record& record) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : record) keys.push_back(key);
        return keys;
    }
};

const std::vector<std::string> StartKeys = {"level_number", "level_name", "level_count", "level_loop",
                                            "level_random", "level_type", "level_world", "level_weapon"};

TEST_F(AnalyticsTest, ALostLevelIsLoggedAtItsStartAndFinishWithTheTimeCutToWholeSeconds) {
    // The saved level and count start at 0 and are logged one higher: 2 becomes level 3 and 6
    // becomes count 7. Weapon position 3 becomes 04 in the same way.
    StartWithUi(R"({"currentLevel":2,"levelCount":6,"currentLevelMode":"Past","levelModeLoops":[0,0,3,0]})");
    Equip(3);
    Play();
    EXPECT_EQ(LogCount("Level Started; Level Name level_3; Level Number 3; Level Count 7; Level Loop 3; Level Random 0; "
                       "Level Type normal; Level World P; Level Weapon 04;"),
              1);
    EXPECT_EQ(Keys(_analytics->Buffer()), StartKeys);
    EXPECT_EQ(Keys(_analytics->StrBuffer()), StartKeys);

    GameEvents::ChangeProgress.Raise(0);
    // Cut and not rounded: 12.9 seconds are logged as 12, where rounding would give 13.
    World().Seconds(12.9f);
    GameEvents::Fail.Raise();
    EXPECT_EQ(LogCount("Level Finished; Level Name level_3; Level Number 3; Level Count 7; Level Loop 3; Level Random 0; "
                       "Level Type normal; Level World P; Level Weapon 04; Level Result Lose; Level Time 12; Level Progress 50;"),
              1)
        << engine::Log::Lines().back();
    // The finish record is the start record with three fields added at its end.
    std::vector<std::string> finishKeys = StartKeys;
    for (const char* key : {"result", "time", "progress"}) finishKeys.push_back(key);
    EXPECT_EQ(Keys(_analytics->Buffer()), finishKeys);
    EXPECT_EQ(Keys(_analytics->StrBuffer()), finishKeys);
}

TEST_F(AnalyticsTest, AWonLevelFinishesAtAHundredPercentBeforeItIsCounted) {
    StartWithUi();
    Equip(0);
    Play();
    ClearLevel();
    World().Seconds(2.1f);
    EXPECT_EQ(LogCount("Level Finished; Level Name level_1; Level Number 1; Level Count 1; Level Loop 0; "
                       "Level Random 0; Level Type normal; Level World N; Level Weapon 01; Level Result Win; "
                       "Level Time 2; Level Progress 100;"),
              1);
    // The stored level has moved on to 1, which would be logged as level 2. The finish line above
    // still says level 1, so it was written before the step.
    EXPECT_EQ(GameValues::GetCurrentLevel(), 1);
}

struct WeaponValue {
    int         Index; // in the catalogue; -1 for a weapon it does not list
    std::string Text;
};
class WeaponValueTest : public AnalyticsTest, public testing::WithParamInterface<WeaponValue> {};

TEST_P(WeaponValueTest, TheEquippedWeaponIsItsCataloguePositionWithAtLeastTwoDigits) {
    StartWithUi();
    if (GetParam().Index >= 0) {
        Equip(GetParam().Index);
    } else {
        // A copy of a listed weapon with just its id changed: the id alone decides whether it is
        // found, and a weapon that is not found is logged as empty text.
        auto stranger = content::levels::WeaponCatalogue().WeaponConfigs[1];
        stranger.id   = "999";
        GameValues::SetCurrentEquipWeapon(stranger);
    }
    Play();
    EXPECT_TRUE(engine::Log::Contains("Level World N; Level Weapon " + GetParam().Text + ";"));
}
// The number is the position plus one, filled up to two digits: 0 gives 01 and 9 gives 10.
INSTANTIATE_TEST_SUITE_P(Weapons, WeaponValueTest,
                         testing::Values(WeaponValue{0, "01"}, WeaponValue{3, "04"}, WeaponValue{9, "10"}, WeaponValue{-1, ""}));

} // namespace
} // namespace level_flow_test
