/*
 * Works the rating prompt on its own, without the lobby or win screen around it. The fixture makes
 * a profile, builds the page from its registered prefab and activates it; the tests then click
 * stars and buttons or call the screen's handlers directly. Results are read from the stars, the
 * rate button, the rating flags in GameValues and the opener that collects store addresses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/levels/LevelsContent.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/OpenUrl.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/levels/UI/Screens/RateUsScreen.hpp"
#include "game/levels/UI/StarButton.hpp"
#include "levels/LevelsFixture.hpp"

namespace levels_test {
namespace {

using LevelGame::Data::GameValues;
using LevelGame::UI::StarButton;
using LevelGame::UI::Screens::RateUsScreen;
using LevelGame::UI::Screens::ScreenType;

// The shipped prompt; the store is never really opened.
class RateUsStarsTest : public LevelsTest {
protected:
    RateUsScreen*            _screen = nullptr;
    std::vector<StarButton*> _stars;
    std::vector<std::string> _opened;

    void SetUp() override {
        LevelsTest::SetUp();
        engine::SetUrlOpenerForTests([this](const std::string& url) {
            _opened.push_back(url);
            return true;
        });
        CreateProfile();
        content::levels::RegisterUIPrefabs();
        engine::Entity& page = _world->Instantiate("Prefabs/Levels/UI/Screens/RateUsScreen");
        _world->Frames(1);
        _screen = page.GetComponent<RateUsScreen>();
        ASSERT_NE(_screen, nullptr);
        _stars = page.GetComponentsInChildren<StarButton>(true);
        ASSERT_EQ(_stars.size(), 5u);
        _screen->Activate();
    }
    void TearDown() override {
        engine::SetUrlOpenerForTests({});
        LevelsTest::TearDown();
    }
    // Takes the rating as a person counts it and turns it into an index: Tap(3) clicks _stars[2].
    // The value must be 1 to 5, and the stars must have been found in their order on the page.
    void Tap(int stars) { _stars[static_cast<std::size_t>(stars - 1)]->GetComponent<engine::Button>()->Click(); }
    int  Lit() const {
        int lit = 0;
        for (auto* star : _stars) lit += star->IsSelected() ? 1 : 0;
        return lit;
    }
    // Accepts either trace of an attempt: an address handed to the opener or one written to the
    // log.
    bool StoreTried() const { return !_opened.empty() || engine::Log::Contains("market://details?id=com.brindlepop.arena"); }
};

TEST_F(RateUsStarsTest, NoStarIsLitAndTheRateButtonIsOffUntilAStarIsTapped) {
    EXPECT_EQ(Lit(), 0);
    EXPECT_FALSE(_screen->RateButton()->IsInteractable());
    EXPECT_EQ(_screen->RateButton()->currentTint(), engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    // Calls the handler itself, since a click on a button that is off would not show that the
    // handler too refuses a missing star.
    _screen->OnRateUsButton();
    EXPECT_FALSE(GameValues::RateUs()) << "no rating without a star";
}

TEST_F(RateUsStarsTest, ATappedStarLightsItselfAndThoseBeforeIt) {
    // After 3 the row grows to 5, falls to 1 and grows to 4, so stars must go out as well as light
    // up.
    for (int stars : {3, 5, 1, 4}) {
        Tap(stars);
        EXPECT_EQ(Lit(), stars);
        // ActiveStars is the index of the last lit star, so three stars give 2.
        EXPECT_EQ(_screen->ActiveStars(), stars - 1);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(_stars[static_cast<std::size_t>(i)]->IsSelected(), i < stars) << stars << " stars, star " << i + 1;
        EXPECT_TRUE(_screen->RateButton()->IsInteractable());
    }
}

TEST_F(RateUsStarsTest, EveryShowingStartsUnselectedSoAnOldRatingCannotBeSent) {
    Tap(5);
    _screen->Deactivate();
    _screen->Activate();
    EXPECT_EQ(Lit(), 0);
    EXPECT_EQ(_screen->ActiveStars(), RateUsScreen::NoStar);
    EXPECT_FALSE(_screen->RateButton()->IsInteractable());
    _screen->OnRateUsButton();
    EXPECT_FALSE(StoreTried());
    EXPECT_FALSE(GameValues::RateUs());
}

struct Rating {
    int  Stars;
    bool OpensStore;
};
class RatingTest : public RateUsStarsTest, public testing::WithParamInterface<Rating> {};

TEST_P(RatingTest, RatingMarksTheAppRatedAndOnlyMoreThanThreeStarsTryTheStore) {
    Tap(GetParam().Stars);
    _screen->RateButton()->Click();
    EXPECT_EQ(StoreTried(), GetParam().OpensStore);
    EXPECT_TRUE(GameValues::RateUs());
    EXPECT_FALSE(GameValues::FirstRateUs());
    EXPECT_EQ(Lit(), 0) << "leaving the prompt puts the stars out";
}
INSTANTIATE_TEST_SUITE_P(Stars, RatingTest,
                         testing::Values(Rating{1, false}, Rating{3, false}, Rating{4, true}, Rating{5, true}));

TEST_F(RateUsStarsTest, NoThanksLeavesTheAppUnratedAndTheReasonFollowsTheScreenToReturnTo) {
    // Returning to the win screen gives first_shown until the prompt has been answered; the
    // refusal clears FirstRateUs, and the same destination then gives periodic. With the flag
    // cleared, the lobby gives by_user.
    _screen->CheckScreen(ScreenType::Win);
    EXPECT_EQ(_screen->TrackReason(), "first_shown");
    _screen->OnNoTyButton();
    EXPECT_FALSE(GameValues::RateUs());
    EXPECT_FALSE(GameValues::FirstRateUs());
    EXPECT_EQ(_screen->TrackReason(), "periodic");
    _screen->CheckScreen(ScreenType::Lobby);
    EXPECT_EQ(_screen->TrackReason(), "by_user");
}

} // namespace
} // namespace levels_test
