/*
 * Raises the win and fail events against a started UI and checks what follows: the finish record
 * sent out, the stored level counter and the screen shown. A second, parameterized suite wins 28
 * times in a row and notes after which wins the rating prompt comes up. StartWithUi goes first in
 * both, and the single-level tests also tap the lobby's play button before they end the level.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/levels/Data/GameValues.hpp"
#include "game/levels/UI/Screens/LobbyScreen.hpp"
#include "game/levels/UI/Screens/RateUsScreen.hpp"
#include "levels/ScreenFlowFixture.hpp"

namespace level_flow_test {
namespace {

using LevelGame::GameEvents;
using LevelGame::LevelData;
using LevelGame::LevelResult;
using LevelGame::Data::GameValues;
using LevelGame::UI::Screens::LobbyScreen;
using LevelGame::UI::Screens::RateUsScreen;
using LevelGame::UI::Screens::ScreenType;

// The finish records, as raised.
class FinishReports {
    engine::SubscriptionId _id;

public:
    std::vector<LevelData> Reports;
    FinishReports() {
        // The handler captures this, so the object must stay where it is and unsubscribe before it
        // dies. That is why it cannot be copied; a copy would also unsubscribe the same id a
        // second time.
        _id = GameEvents::LevelFinishedAnalytic.Subscribe([this](const LevelData& d) { Reports.push_back(d); });
    }
    ~FinishReports() { GameEvents::LevelFinishedAnalytic.Unsubscribe(_id); }
    FinishReports(const FinishReports&)            = delete;
    FinishReports& operator=(const FinishReports&) = delete;
};

class GameScreenTest : public ScreenFlowTest {
protected:
    void Play() { TapAt(PartOf(ScreenOf<LobbyScreen>(), "PlayButton")); }
};

TEST_F(GameScreenTest, AWinIsReportedFromTheStartRecordAtAHundredPercentAndCounted) {
    StartWithUi(R"({"currentLevel":5,"levelCount":8,"currentLevelMode":"Future"})");
    Play();
    FinishReports finish;
    GameEvents::Win.Raise();
    ASSERT_EQ(finish.Reports.size(), 1u);
    const LevelData& d = finish.Reports[0];
    // The record counts one ahead of the stored values: currentLevel 5 is reported as 6 and
    // levelCount 8 as 9. The stored counter itself rises from 5 to 6 with the win.
    EXPECT_EQ(d.Index(), 6);
    EXPECT_EQ(d.LevelCount(), 9);
    EXPECT_EQ(d.LevelWorld(), "F");
    EXPECT_EQ(d.CurrentProgress(), 100.0f);
    EXPECT_EQ(d.LevelResult(), LevelResult::Win);
    EXPECT_EQ(GameValues::GetCurrentLevel(), 6);
    EXPECT_EQ(Shown(), ScreenType::Win);
}

TEST_F(GameScreenTest, AFailIsReportedWithTheStartRecordsProgressAndLeavesTheCounter) {
    StartWithUi(R"({"currentLevel":2})");
    Play();
    FinishReports finish;
    GameEvents::Fail.Raise();
    ASSERT_EQ(finish.Reports.size(), 1u);
    EXPECT_EQ(finish.Reports[0].Index(), 3);
    // No platform was passed between the start and the fail, so the progress is still 0, where a
    // win reports 100 regardless.
    EXPECT_EQ(finish.Reports[0].CurrentProgress(), 0.0f);
    EXPECT_EQ(finish.Reports[0].LevelResult(), LevelResult::Lose);
    EXPECT_EQ(GameValues::GetCurrentLevel(), 2);
    EXPECT_EQ(Shown(), ScreenType::Fail);
}

// Twenty-eight won levels in a row, the prompt answered each time it comes.
struct Answer {
    const char*      Name;
    bool             Rate;
    // Win numbers counted from one, in the order the prompts came.
    std::vector<int> PromptedAfter;
};
class RateUsSchedule : public GameScreenTest, public testing::WithParamInterface<Answer> {};

TEST_P(RateUsSchedule, ThePromptComesAfterTheSeventhFourteenthAndTwentyFirstWinUntilRatedAndNeverAfterThe28th) {
    StartWithUi();
    std::vector<int> prompted;
    for (int won = 1; won <= 28; ++won) {
        GameEvents::Win.Raise();
        if (Shown() == ScreenType::RateUs) {
            prompted.push_back(won);
            const RateUsScreen& prompt = ScreenOf<RateUsScreen>();
            EXPECT_EQ(prompt.ReturnScreen(), ScreenType::Win);
            if (GetParam().Rate) {
                Click(prompt, "Star3");
                Click(prompt, "RateButton");
            } else {
                Click(prompt, "NoThanksButton");
            }
        }
        // Checked after every win, prompted or not: either answer has to lead back to the win
        // screen before the next win is raised.
        EXPECT_EQ(Shown(), ScreenType::Win) << "after the " << won << "th win";
    }
    EXPECT_EQ(prompted, GetParam().PromptedAfter);
    EXPECT_TRUE(GameValues::RateUs()) << "rated, or retired after the 21st";
}
INSTANTIATE_TEST_SUITE_P(Answers, RateUsSchedule,
                         testing::Values(Answer{"NoThanks", false, {7, 14, 21}}, Answer{"Rated", true, {7}}),
                         [](const testing::TestParamInfo<Answer>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace level_flow_test
