/*
 * Drives the rating prompt by taps through the screens around it: in from the lobby's settings or
 * from a won level, out to the lobby or the win screen. Two recordings are compared with what was
 * tapped: the addresses passed to the engine's URL opener, and the reason and star count raised by
 * the RateUsTrack event. The rated flag, currency and level come from GameValues.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/OpenUrl.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/levels/Data/GameValues.hpp"
#include "game/levels/UI/Screens/LobbyScreen.hpp"
#include "game/levels/UI/Screens/RateUsScreen.hpp"
#include "game/levels/UI/Screens/WinScreen.hpp"
#include "levels/ScreenFlowFixture.hpp"

namespace level_flow_test {
namespace {

using LevelGame::GameEvents;
using LevelGame::Data::GameValues;
using LevelGame::UI::Screens::LobbyScreen;
using LevelGame::UI::Screens::RateUsScreen;
using LevelGame::UI::Screens::ScreenType;
using LevelGame::UI::Screens::WinScreen;

// The prompt in the flow; the store is never really opened.
class RateUsFlow : public ScreenFlowTest {
protected:
    std::vector<std::string>       _opened;
    // Keeps a raise as its arguments joined by a comma, so a refusal reads "by_user,0".
    Heard<const std::string&, int> _track{GameEvents::RateUsTrack};

    void SetUp() override {
        ScreenFlowTest::SetUp();
        engine::SetUrlOpenerForTests([this](const std::string& url) {
            _opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        // The installed opener captures this fixture, so it is taken out before the fixture goes
        // away.
        engine::SetUrlOpenerForTests({});
        ScreenFlowTest::TearDown();
    }
    const RateUsScreen& Prompt() { return ScreenOf<RateUsScreen>(); }
    void FromSettings() {
        const LobbyScreen& lobby = ScreenOf<LobbyScreen>();
        // The panel stays open on the way back from the prompt, until the next level starts.
        if (!PartOf(lobby, "SettingsPanel").GetComponent<engine::Canvas>()->enabled()) TapAt(PartOf(lobby, "SettingsButton"));
        TapAt(PartOf(lobby, "RateButton"));
        ASSERT_EQ(Shown(), ScreenType::RateUs);
    }
};

TEST_F(RateUsFlow, FromTheSettingsNoThanksReportsNoStarsAndReturnsToTheLobbyByUserAfterTheFirstTime) {
    StartWithUi();
    FromSettings();
    TapAt(PartOf(Prompt(), "NoThanksButton"));
    EXPECT_EQ(Shown(), ScreenType::Lobby);
    FromSettings();
    TapAt(PartOf(Prompt(), "NoThanksButton"));
    // The first refusal uses up the first showing, so the same way in is reported as by_user the
    // second time.
    EXPECT_EQ(_track.Raises, (std::vector<std::string>{"first_shown,0", "by_user,0"}));
    EXPECT_FALSE(GameValues::RateUs()) << "refusing is not rating";
    EXPECT_TRUE(_opened.empty());
}

struct Stars {
    int  Count;
    bool OpensStore;
};
class RatingAfterAWin : public RateUsFlow, public testing::WithParamInterface<Stars> {};

TEST_P(RatingAfterAWin, OnlyMoreThanThreeStarsOpenTheStoreThenTheWinScreenPaysOnceAndThePromptIsRetired) {
    // The first showing is already marked as used, which makes the reason periodic here. The
    // stored level 6 becomes 7 with the win.
    StartWithUi(R"({"currentLevel":6,"firstRateUs":false})");
    TapAt(PartOf(ScreenOf<LobbyScreen>(), "PlayButton"));
    GameEvents::Win.Raise();
    ASSERT_EQ(Shown(), ScreenType::RateUs);
    EXPECT_EQ(GameValues::GetCurrency(), 0) << "nothing is paid before the win screen shows";

    TapAt(PartOf(Prompt(), "Star" + std::to_string(GetParam().Count)));
    TapAt(PartOf(Prompt(), "RateButton"));
    EXPECT_EQ(_track.Raises, std::vector<std::string>{"periodic," + std::to_string(GetParam().Count)});
    EXPECT_EQ(_opened, GetParam().OpensStore ? std::vector<std::string>{"market://details?id=com.brindlepop.arena&hl=uk&gl=US"}
                                             : std::vector<std::string>{});
    ASSERT_EQ(Shown(), ScreenType::Win);
    EXPECT_EQ(GameValues::GetCurrency(), BuiltReward());

    // Reads the record back from storage, so the checks below see what was saved and not what was
    // still in memory.
    GameValues::LoadPlayerData();
    EXPECT_TRUE(GameValues::RateUs()) << "stored as rated";
    EXPECT_EQ(GameValues::GetCurrentLevel(), 7);
}
// Three and four stars are the two sides of the limit: 3 expects no address at all, 4 expects one.
INSTANTIATE_TEST_SUITE_P(Ratings, RatingAfterAWin, testing::Values(Stars{3, false}, Stars{4, true}, Stars{5, true}));

TEST_F(RateUsFlow, ALaterPromptStartsWithNoStarAndTheRateButtonOff) {
    StartWithUi();
    FromSettings();
    // Five stars are picked and then refused, so a choice carried over to the next showing would
    // be noticed.
    TapAt(PartOf(Prompt(), "Star5"));
    TapAt(PartOf(Prompt(), "NoThanksButton"));
    FromSettings();
    EXPECT_EQ(Prompt().ActiveStars(), RateUsScreen::NoStar);
    EXPECT_FALSE(Prompt().RateButton()->IsInteractable());
    TapAt(PartOf(Prompt(), "RateButton"));
    EXPECT_EQ(Shown(), ScreenType::RateUs) << "a rate button without a star does nothing";
    EXPECT_TRUE(_opened.empty());
}

} // namespace
} // namespace level_flow_test
