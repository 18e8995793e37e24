// The level-up pop-up on its real template: two offers, slides on real time, a choice applied once.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "EnemySideSupport.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/arena/Services/Abilities/InFlightService/InFlightService.hpp"
#include "game/arena/Services/Abilities/PlayerMovementSpeedAbility/MovementSpeedAbilityService.hpp"
#include "game/arena/Services/Abilities/ReboundService/ReboundService.hpp"
#include "game/arena/Services/Abilities/ShootingRangeAbility/ShootingRangeAbilityService.hpp"
#include "game/arena/Services/Abilities/ShootingSpeedAbility/ShootingSpeedAbilityService.hpp"
#include "game/arena/UI/Window/ChooseAbilityPopup.hpp"

namespace {

using UI::Window::ChooseAbilityPopup;
namespace Abilities = Services::Abilities;

constexpr const char* PopupPath = "Prefabs/UI/Windows/ChooseAbilityPopup";

// The ability services are the real ones, so a choice can be read back from their levels;
// experience and health are fakes that record what was asked of them. The pop-up works on pointers
// to these members.
class AbilityPopupTest : public testing::Test {
protected:
    engine::World                                           world;
    Abilities::InFlightService::InFlightService             inFlight;
    Abilities::ReboundService::ReboundService               rebound;
    Abilities::ShootingSpeedAbility::ShootingSpeedAbilityService shootingSpeed;
    Abilities::ShootingRangeAbility::ShootingRangeAbilityService shootingRange;
    Abilities::PlayerMovementSpeedAbility::MovementSpeedAbilityService movementSpeed;
    enemy_side::FakeExperienceService                       experience;
    // Owned by the world as a component of the Player entity; null until SetUp has run.
    enemy_side::FakeHealth*                                 playerHealth = nullptr;
    // Follows the pop-up opened last and turns false once that one is destroyed, which is how a
    // test sees the window close.
    engine::Ref<ChooseAbilityPopup>                         popup;

    void SetUp() override {
        // The input state is made before the first frame, as the platform does: the UI's input step
        // would add it mid-frame, while the world walks its list of modules.
        engine::Input::touchCount();
        world.BeginBuild();
        playerHealth = &world.CreateEntity("Player").AddComponent<enemy_side::FakeHealth>();
        world.EndBuild();
    }

    // As the UI factory opens it, with the game paused.
    ChooseAbilityPopup& Open(bool firstTime = false) {
        engine::Entity& window = world.Instantiate(engine::Resources::GetPrefab(PopupPath));
        ChooseAbilityPopup& p  = *window.GetComponent<ChooseAbilityPopup>();
        p.Construct(&inFlight, &rebound, &experience, playerHealth, &shootingSpeed, &shootingRange, &movementSpeed);
        if (firstTime) p.ShowTutorial();
        // The time scale is global and stays at zero until a finished choice sets it back to 1.
        engine::Time::SetTimeScale(0.0f);
        popup.Reset(&p);
        return p;
    }

    // Searches only the pop-up opened last; null means the draw left that ability out.
    engine::Button* Offered(const std::string& name) {
        for (engine::Button* button : popup->OfferedButtons())
            if (button->entity().name() == name) return button;
        return nullptr;
    }

    // Opens pop-ups until one offers the named button; the random draw decides which two it shows.
    engine::Button& OpenOffering(const std::string& name) {
        for (int seed = 0; seed < 100; ++seed) {
            engine::Random::InitState(static_cast<std::uint64_t>(seed));
            ChooseAbilityPopup& p = Open();
            // Half a second outlasts the 0.35 s slide, so a button that is returned can already be
            // clicked. A pop-up without the wanted offer is destroyed, and a frame is run, before
            // the next seed is tried.
            world.Seconds(0.5f);
            if (engine::Button* button = Offered(name)) return *button;
            world.Destroy(p.entity());
            world.Frames(1);
        }
        throw std::runtime_error(name + " was never offered");
    }

    // Covers every ability button, not just the two on offer.
    bool AllInteractable(bool interactable) {
        for (engine::Button* button : popup->AbilityButtons())
            if (button->interactable() != interactable) return false;
        return true;
    }
};

TEST_F(AbilityPopupTest, OffersTwoDifferentAbilities) {
    std::set<std::string> seen;
    for (int seed = 0; seed < 40; ++seed) {
        engine::Random::InitState(static_cast<std::uint64_t>(seed));
        ChooseAbilityPopup& p = Open();
        world.Frames(1);
        const auto offered = p.OfferedButtons();
        // Stops the test here if the count is wrong, because the next lines index both entries.
        ASSERT_EQ(offered.size(), 2u);
        EXPECT_NE(offered[0], offered[1]);
        for (engine::Button* button : offered) seen.insert(button->entity().name());
        world.Destroy(p.entity());
        world.Frames(1);
    }
    // Forty fixed seeds give the same draws in each run, and together they must reach all five
    // abilities that can be offered.
    EXPECT_EQ(seen.size(), 5u) << "every ability but restored health, at full health";
    EXPECT_EQ(seen.count("RestoreHealth"), 0u);
}

TEST_F(AbilityPopupTest, RestoredHealthIsOfferedOnlyBelowFullHealth) {
    // 99.5 already counts as below full, so even a slight loss makes the ability eligible. It need
    // not appear in every draw, only in at least one of the forty.
    playerHealth->CurrentValue = 99.5f;
    int offeredRestore = 0;
    for (int seed = 0; seed < 40; ++seed) {
        engine::Random::InitState(static_cast<std::uint64_t>(seed));
        ChooseAbilityPopup& p = Open();
        world.Frames(1);
        if (Offered("RestoreHealth")) ++offeredRestore;
        world.Destroy(p.entity());
        world.Frames(1);
    }
    EXPECT_GT(offeredRestore, 0);
}

TEST_F(AbilityPopupTest, SlidesInOnRealTimeWithTheButtonsLocked) {
    ChooseAbilityPopup& p    = Open();
    auto&               root = *p.entity().transform().Find("Root")->entity().GetComponent<engine::RectTransform>();
    world.Frames(1);
    // The panel starts about one width to the left. The margin of 0.9 allows for the little it has
    // moved in the first frame.
    EXPECT_LT(root.anchoredPosition().x, -0.9f * root.rect().width);
    EXPECT_TRUE(AllInteractable(false));

    // Scaled time stands still here, so only a slide driven by real time can arrive.
    world.Seconds(0.5f); // the slide takes 0.35 s; the game stays paused throughout
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(root.anchoredPosition().x, 0.0f);
    EXPECT_TRUE(AllInteractable(true));
}

TEST_F(AbilityPopupTest, AChoiceAppliesAtOnceThenSlidesOutRaisesTheLevelAndResumes) {
    engine::Random::InitState(1);
    ChooseAbilityPopup& p = Open();
    world.Seconds(0.5f);
    engine::Button* choice = p.OfferedButtons().front();
    const std::string name = choice->entity().name();

    choice->Click();
    // Health is full, so restoring it cannot be on offer and these five levels cover every
    // possible choice. One click must add exactly one level in total.
    const int applied = inFlight.CurrentLevel() + rebound.CurrentLevel() + shootingSpeed.CurrentLevel() +
                        shootingRange.CurrentLevel() + movementSpeed.CurrentLevel();
    EXPECT_EQ(applied, 1) << name;
    EXPECT_TRUE(AllInteractable(false));
    // This is the other offer, so a click that got through would raise the sum to 2.
    p.OfferedButtons().back()->Click(); // a second tap in the same frame
    EXPECT_EQ(inFlight.CurrentLevel() + rebound.CurrentLevel() + shootingSpeed.CurrentLevel() + shootingRange.CurrentLevel() +
                  movementSpeed.CurrentLevel(),
              1);
    // The ability counts at once, but the level increase and the end of the pause wait until the
    // window has slid out.
    EXPECT_EQ(experience.LevelIncreases, 0);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    world.Seconds(0.4f);
    EXPECT_EQ(experience.LevelIncreases, 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(popup) << "the window closed itself";
}

TEST_F(AbilityPopupTest, EachButtonDoesItsOwnThing) {
    struct Case {
        const char*            Button;
        std::function<int()>   Level;
    };
    // Button and service names differ in places: Ricochet raises the rebound level and Piercing
    // the in-flight level. Each function reads its counter when called, so it sees the value after
    // the click.
    const std::vector<Case> cases = {
        {"Ricochet", [&] { return rebound.CurrentLevel(); }},
        {"Piercing", [&] { return inFlight.CurrentLevel(); }},
        {"ShootingSpeed", [&] { return shootingSpeed.CurrentLevel(); }},
        {"ShootingRange", [&] { return shootingRange.CurrentLevel(); }},
        {"MovementSpeed", [&] { return movementSpeed.CurrentLevel(); }},
        {"RestoreHealth", [&] { return playerHealth->Restored; }},
    };
    // Below full health, or RestoreHealth would never be drawn and the search for it would throw.
    playerHealth->CurrentValue = 50.0f;
    for (const Case& c : cases) {
        OpenOffering(c.Button).Click();
        EXPECT_EQ(c.Level(), 1) << c.Button;
        // Gives the pop-up time to slide out and close before the next one opens.
        world.Seconds(0.4f);
    }
}

TEST_F(AbilityPopupTest, AnAbilityAtItsLastLevelCanStillBeChosen) {
    // Five upgrades reach the last level. Choosing the ability again leaves it at 5, yet the
    // pop-up must still close and raise the player's level, or the game would stay paused.
    for (int i = 0; i < 5; ++i) rebound.UpgradeToNextLevel();
    OpenOffering("Ricochet").Click();
    EXPECT_EQ(rebound.CurrentLevel(), 5);
    world.Seconds(0.4f);
    EXPECT_EQ(experience.LevelIncreases, 1);
}

TEST_F(AbilityPopupTest, TheTutorialHandStartsPointingWhenTheSlideEnds) {
    ChooseAbilityPopup& p     = Open(true);
    engine::Transform&  hand  = *p.Tutorial()->transform().Find("Hand");
    // Read after the first frame, once the window has been set up, as the height that later
    // positions are measured against.
    const float         start = [&] {
        world.Frames(1);
        return hand.localPosition().y;
    }();
    EXPECT_TRUE(p.Tutorial()->activeSelf());
    // One frame and 0.2 s are less than the 0.35 s slide, so the hand must not have moved yet.
    world.Seconds(0.2f); // still sliding in
    EXPECT_EQ(hand.localPosition().y, start);
    world.Seconds(1.5f);
    EXPECT_LT(hand.localPosition().y, start - 50.0f) << "on its way to the second offer";

    // A pop-up opened without the first-time flag must keep the tutorial hidden, even after its
    // slide has ended.
    ChooseAbilityPopup& later = Open();
    world.Seconds(0.5f);
    EXPECT_FALSE(later.Tutorial()->activeSelf());
}

} // namespace
