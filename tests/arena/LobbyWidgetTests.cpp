/*
 * Checks the lobby's widgets, the weapon unlock display, the text formatter and the weapon
 * switcher, each in a small world of its own. Fakes stand in for the damage and unlock services,
 * with plain fields that a test sets before the widget is constructed. After that the tests act as
 * the player would, clicking buttons or letting time pass, and compare what is shown with what the
 * fake reports. The switcher and the progress service are the real ones. Time scale and haptics
 * are static engine state, so they reach beyond a single test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Haptics.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/arena/Services/PersistentProgress/PersistentProgressService.hpp"
#include "game/arena/Services/Weapon/IWeaponDamageEnhancerService.hpp"
#include "game/arena/Services/WeaponStatsSwitcher/WeaponStatsSwitcherService.hpp"
#include "game/arena/Services/WeaponUnlocker/IWeaponUnlockerService.hpp"
#include "game/arena/UI/Elements/DamageUpgradeContainer.hpp"
#include "game/arena/UI/Elements/MovementOnPoints.hpp"
#include "game/arena/UI/Elements/SettingsContainer.hpp"
#include "game/arena/UI/Elements/TextFormat.hpp"
#include "game/arena/UI/Elements/VibroButton.hpp"
#include "game/arena/UI/Elements/WeaponStatsUI.hpp"
#include "game/arena/UI/Elements/WeaponUnlockingProgress.hpp"
#include "game/arena/UI/Elements/WeaponUnlockingProgressBar.hpp"

namespace {

using engine::Vector3;
using StaticData::Weapon::WeaponTypeId;

// Upgrades cost 100, 150, ... and `Affordable` of them can still be bought.
class FakeEnhancer final : public Services::Weapon::IWeaponDamageEnhancerService {
    engine::Event<> _onLevelChanged;

public:
    // Everything the fake reports follows from these two numbers, so a test can work out each
    // expected text by hand.
    int Level      = 0;
    int Affordable = 2;

    engine::Event<>& OnLevelChanged() override { return _onLevelChanged; }
    // Both numbers change before the event is raised, so a listener that reads back sees the new
    // price and whether another upgrade can be bought. It does not check Affordable, so an upgrade
    // bought by mistake shows up as a higher Level.
    void             IncreaseUpgradeLevel() override {
        ++Level;
        --Affordable;
        _onLevelChanged.Raise();
    }
    // Level 0 gives 10 and level 1 gives 12.5, which covers a whole and a fractional number on the
    // card.
    float CalculateDamageForWeapon(WeaponTypeId) const override { return 10.0f + 2.5f * static_cast<float>(Level); }
    bool  CanUpdate() const override { return Affordable > 0; }
    // Depends on Level alone, so a price is reported even when nothing can be bought.
    int   GetUpdateCost() const override { return 100 + 50 * Level; }
    int   CalculateDamagePercentage() const override { return 20 * Level; }
};

class FakeUnlocker final : public Services::WeaponUnlocker::IWeaponUnlockerService {
    std::vector<WeaponTypeId>             _unlocked{WeaponTypeId::Pistol};
    StaticData::Weapon::WeaponStaticData _data;

public:
    // Set before the widgets are constructed; it may go above 100 to test the upper limit.
    float Percentage = 0.0f;

    const std::vector<WeaponTypeId>&             AlreadyUnlockedWeapons() const override { return _unlocked; }
    float                                        CurrentUnlockingPercentage() const override { return Percentage; }
    WeaponTypeId                                 CurrentUnlockingWeaponId() const override { return WeaponTypeId::Rifle; }
    const StaticData::Weapon::WeaponStaticData& CurrentWeaponData() const override { return _data; }
    void                                         UpdateValues() override {}
    void                                         UnlockAllWeapons() override {}
};

// Without a parent the button becomes a root entity. The image goes on the same entity as the
// button.
engine::Button& MakeButton(engine::World& world, const char* name, engine::Transform* parent = nullptr) {
    engine::Entity& entity = world.CreateEntity(name, parent);
    entity.AddComponent<engine::Image>();
    return entity.AddComponent<engine::Button>();
}

class VibrationSwitchTest : public testing::TestWithParam<bool> {};

TEST_P(VibrationSwitchTest, TwoTogglesBringButtonHapticsAndStoredFlagBack) {
    const bool    stored = GetParam();
    engine::World world;
    Services::PersistentProgress::PersistentProgressService progress;
    // Progress() is used on the next line, so a progress object has to be in place first.
    progress.SetProgress(std::make_shared<Data::PlayerProgress>());
    // Stored before the settings are constructed, so that the widget has to pick up the saved
    // choice rather than a default.
    progress.Progress()->IsVibroEnabled = stored;

    engine::Entity& window = world.CreateEntity("Lobby");
    engine::Button& button = MakeButton(world, "VibroButton", &window.transform());
    auto&           slash  = world.CreateEntity("Slash", &button.transform()).AddComponent<engine::Image>();
    auto&           vibro  = button.entity().AddComponent<UI::Elements::VibroButton>();
    vibro.SetParts(slash, button);
    auto& settings = window.AddComponent<UI::Elements::SettingsContainer>();
    settings.SetParts(vibro);
    settings.Construct(&progress);
    world.Frames(1);

    // Three places must agree after each step: the slash is drawn only while vibration is off, the
    // engine's haptics switch is on only while it is on, and the saved flag matches.
    auto expectState = [&](bool on) {
        EXPECT_EQ(slash.entity().activeSelf(), !on);
        EXPECT_EQ(engine::Haptics::isEnabled(), on);
        EXPECT_EQ(progress.Progress()->IsVibroEnabled, on);
    };
    expectState(stored);
    button.Click();
    expectState(!stored);
    button.Click();
    expectState(stored);
}

// Runs once from off and once from on. The haptics switch is shared by both runs, so each has to
// set it from its own stored flag and not rely on what was left there.
INSTANTIATE_TEST_SUITE_P(FromEitherStoredState, VibrationSwitchTest, testing::Bool());

// The lobby's damage-upgrade panel around a pulsing button.
class DamageUpgradePanelTest : public testing::Test {
protected:
    engine::World                         world;
    FakeEnhancer                          enhancer;
    engine::Button*                       button = nullptr;
    engine::Text*                         cost   = nullptr;
    engine::Text*                         bonus  = nullptr;
    UI::Elements::DamageUpgradeContainer* panel  = nullptr;

    // Kept out of the constructor so that a test can change `enhancer` first. All parts are wired
    // and the service is handed over before the build ends; the frame after it lets the panel
    // start.
    void Build() {
        world.BeginBuild();
        engine::Entity& root = world.CreateEntity("DamageUpgrade");
        button               = &MakeButton(world, "UpgradeButton", &root.transform());
        cost                 = &world.CreateEntity("Cost", &root.transform()).AddComponent<engine::Text>();
        bonus                = &world.CreateEntity("Bonus", &root.transform()).AddComponent<engine::Text>();
        panel                = &root.AddComponent<UI::Elements::DamageUpgradeContainer>();
        // The vector is the scale at the top of the pulse: 1.2 in width and height, with depth
        // unchanged.
        panel->SetParts(button->rectTransform(), *button, *cost, *bonus, Vector3(1.2f, 1.2f, 1.0f));
        panel->Construct(&enhancer);
        world.EndBuild();
        world.Frames(1);
    }
};

TEST_F(DamageUpgradePanelTest, PulsesWhileAffordableAndShowsPriceAndBonus) {
    Build();
    EXPECT_TRUE(button->interactable());
    EXPECT_TRUE(panel->ScaleAnimation().IsPlaying());
    EXPECT_EQ(cost->text(), "100");
    EXPECT_EQ(bonus->text(), "0%");
    // The pulse takes 0.4 seconds up to 1.2 and another 0.4 back to 1.0. The tolerance of 0.02
    // allows for time advancing in whole frames.
    world.Seconds(0.4f);
    EXPECT_NEAR(button->transform().localScale().x, 1.2f, 0.02f);
    world.Seconds(0.4f);
    EXPECT_NEAR(button->transform().localScale().x, 1.0f, 0.02f);
}

TEST_F(DamageUpgradePanelTest, BuyingTheLastUpgradeStopsThePulseAtOnceAndLaterTapsAreIgnored) {
    Build();
    // Level goes from 0 to 1: the price is 100 + 50 = 150, the bonus 20%, and one upgrade is still
    // affordable, so the pulse goes on.
    button->Click();
    EXPECT_EQ(cost->text(), "150");
    EXPECT_EQ(bonus->text(), "20%");
    EXPECT_TRUE(panel->ScaleAnimation().IsPlaying());

    // Stops partway through a pulse, so the scale lies above 1.0 and a reset to the resting size
    // would be noticed.
    world.Seconds(0.2f);
    button->Click(); // the last affordable one
    EXPECT_EQ(enhancer.Level, 2);
    EXPECT_FALSE(button->interactable());
    EXPECT_FALSE(panel->ScaleAnimation().IsActive());
    const float frozen = button->transform().localScale().x;
    EXPECT_GT(frozen, 1.0f); // kept where the pulse was
    // Longer than one upward swing, so a pulse still running would have moved the scale away from
    // the frozen value.
    world.Seconds(0.5f);
    EXPECT_FLOAT_EQ(button->transform().localScale().x, frozen);

    // Raised on the event itself instead of through Click, so the panel's own handler has to
    // refuse. Were the upgrade made, Level would be 3 and the bonus 60%.
    button->OnClick.Raise(); // a tap that slips through while it cannot buy
    EXPECT_EQ(enhancer.Level, 2);
    EXPECT_EQ(bonus->text(), "40%");
}

TEST_F(DamageUpgradePanelTest, NothingToBuyStartsStill) {
    // Must come before Build, as the panel decides at its start whether to pulse.
    enhancer.Affordable = 0;
    Build();
    EXPECT_FALSE(button->interactable());
    EXPECT_FALSE(panel->ScaleAnimation().IsActive());
    EXPECT_EQ(cost->text(), "100");
}

// One row of the table: the percentage reported, the exact text expected and whether the effect
// should play.
struct UnlockCase {
    float       Percentage;
    const char* Text;
    bool        Effect;
};

class UnlockingProgressTest : public testing::TestWithParam<UnlockCase> {};

TEST_P(UnlockingProgressTest, ShowsThePercentageAndPlaysTheEffectOnlyAtAHundred) {
    const UnlockCase c = GetParam();
    engine::World    world;
    FakeUnlocker     unlocker;
    unlocker.Percentage = c.Percentage;

    world.BeginBuild();
    engine::Entity& window = world.CreateEntity("FailWindow");
    auto&           text   = world.CreateEntity("Percentage", &window.transform()).AddComponent<engine::Text>();
    auto&           effect = world.CreateEntity("Effect", &window.transform()).AddComponent<engine::ParticleSystem>();
    // Left to itself the effect would start as it wakes, so below a hundred the widget has to hold
    // it back actively.
    effect.SetPlayOnAwake(true);
    auto& progress = window.AddComponent<UI::Elements::WeaponUnlockingProgress>();
    progress.SetParts(text, "{0}%", &effect);
    world.EndBuild();
    // Made after the build and handed over through Construct, which is where the progress widget
    // gets both its source and the bar.
    engine::Entity& barEntity = world.CreateEntity("Bar", &window.transform());
    auto&           fill      = barEntity.AddComponent<engine::Image>();
    auto&           bar       = barEntity.AddComponent<UI::Elements::WeaponUnlockingProgressBar>();
    bar.SetParts(fill);
    progress.Construct(&unlocker, &bar);

    world.Frames(1);
    EXPECT_EQ(text.text(), c.Text);
    // The fill is a fraction capped at 1: 33.3 gives 0.333, while 150 would give 1.5 and becomes
    // 1. The text is not capped and still reads "150%".
    EXPECT_FLOAT_EQ(fill.fillAmount(), std::min(c.Percentage / 100.0f, 1.0f));
    EXPECT_EQ(effect.isPlaying(), c.Effect); // whatever the effect's own setting
}

// 99.9 and 100 stand on either side of the threshold, so rounding up too early would play the
// effect in the wrong case. 150 shows that going past it still counts.
INSTANTIATE_TEST_SUITE_P(Thresholds, UnlockingProgressTest,
                         testing::Values(UnlockCase{0.0f, "0%", false}, UnlockCase{33.3f, "33.3%", false},
                                         UnlockCase{99.9f, "99.9%", false}, UnlockCase{100.0f, "100%", true},
                                         UnlockCase{150.0f, "150%", true}));

TEST(TutorialPointerTest, TravelsRoundItsLoopOfPointsForEver) {
    engine::World                   world;
    std::vector<engine::Transform*> points;
    // A triangle with sides of 3, 4 and 5, so the legs differ in length and the last one leads
    // back to the start.
    const Vector3                   at[] = {Vector3(0, 0, 0), Vector3(3, 0, 0), Vector3(3, 4, 0)};
    for (const Vector3& position : at) {
        engine::Entity& point = world.CreateEntity("Point");
        point.transform().SetPosition(position);
        points.push_back(&point.transform());
    }
    world.BeginBuild();
    engine::Entity& hand    = world.CreateEntity("Hand");
    auto&           pointer = world.CreateEntity("Pointer").AddComponent<UI::Elements::MovementOnPoints>();
    pointer.SetParts(points, hand.transform(), 6.0f);
    world.EndBuild();

    // Starts with the point the pointer has before any frame runs; later entries are added only
    // when the index changes.
    std::vector<int> visited{pointer.CurrentPositionIndex()};
    engine::Time::SetTimeScale(0.0f); // the hand keeps going while the game is paused
    // Ends at seven entries or after 400 frames, so a pointer that stops moving fails the
    // comparison instead of hanging the test.
    for (int frame = 0; frame < 400 && visited.size() < 7; ++frame) {
        world.Frames(1);
        if (pointer.CurrentPositionIndex() != visited.back()) visited.push_back(pointer.CurrentPositionIndex());
    }
    // The time scale is static and would leave later tests paused. It is put back before the
    // check.
    engine::Time::SetTimeScale(1.0f);
    // Two full rounds and the first step of a third, so the wrap from 2 to 0 is seen twice.
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
}

TEST(WeaponCardTest, ShowsTheUpgradedDamageAndFollowsLaterUpgradesUntilDestroyed) {
    engine::World   world;
    FakeEnhancer    enhancer;
    engine::Entity& card = world.CreateEntity("Card");
    auto&           text = world.CreateEntity("Damage", &card.transform()).AddComponent<engine::Text>();
    auto&           ui   = card.AddComponent<UI::Elements::WeaponStatsUI>();
    ui.SetParts(text, "DMG {0}", WeaponTypeId::Rifle);
    // The first argument is null because this card is tested with the damage service alone.
    ui.Construct(nullptr, &enhancer);
    // The text must be right as soon as Construct returns, as no frame has run yet.
    EXPECT_EQ(text.text(), "DMG 10");
    enhancer.IncreaseUpgradeLevel();
    EXPECT_EQ(text.text(), "DMG 12.5");
    world.Destroy(card);
    // Destruction is carried out with the frame; only then must the card have dropped its
    // subscription.
    world.Frames(1);
    EXPECT_FALSE(enhancer.OnLevelChanged().HasListeners());
}

TEST(TextFormatTest, FillsPlaceholdersAsTheTemplatesWriteThem) {
    using UI::Elements::FormatText;
    EXPECT_EQ(FormatText("{0}", 14.4f), "14.4");
    // A whole number loses its decimals, so 12.0 does not read "12.0".
    EXPECT_EQ(FormatText("{0}", 12.0f), "12");
    // F1 asks for one decimal and rounds, so 17.28 becomes 17.3.
    EXPECT_EQ(FormatText("{0:F1}", 17.28f), "17.3");
    // Each occurrence is replaced, not just the first, and whole numbers are accepted as well as
    // fractions.
    EXPECT_EQ(FormatText("+{0} coins, {0}!", 30), "+30 coins, 30!");
    EXPECT_EQ(FormatText("no placeholder", 1), "no placeholder");
    EXPECT_EQ(FormatText("{1} {0", 1), "{1} {0"); // anything it does not know is left as written
}

// Cards made by the lobby: one selected at a time, paging wraps, a new weapon is preselected.
class WeaponSwitcherTest : public testing::Test {
protected:
    engine::World                                           world;
    FakeEnhancer                                            enhancer;
    Services::WeaponStatsSwitcher::WeaponStatsSwitcherService switcher;

    // The weapon type is the card's index cast to the enum, so index 0 is the pistol and index 3
    // the self-loading shotgun. Cards from earlier calls stay in the world; only the list passed
    // to the switcher changes.
    std::vector<UI::Elements::WeaponStatsUI*> Cards(int count) {
        std::vector<UI::Elements::WeaponStatsUI*> cards;
        for (int i = 0; i < count; ++i) {
            engine::Entity& card = world.CreateEntity("Card");
            auto&           text = card.AddComponent<engine::Text>();
            auto&           ui   = card.AddComponent<UI::Elements::WeaponStatsUI>();
            ui.SetParts(text, "{0}", static_cast<WeaponTypeId>(i));
            cards.push_back(&ui);
        }
        return cards;
    }
    // Gives the index of the one active card, -1 if none is active and -2 if several are, so
    // comparing with an index also proves that the others are off.
    static int Shown(const std::vector<UI::Elements::WeaponStatsUI*>& cards) {
        int shown = -1;
        for (std::size_t i = 0; i < cards.size(); ++i)
            if (cards[i]->entity().activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
        return shown;
    }
};

TEST_F(WeaponSwitcherTest, NoCardEverShownMeansThePistol) { EXPECT_EQ(switcher.CurrentWeaponTypeId(), WeaponTypeId::Pistol); }

TEST_F(WeaponSwitcherTest, PagingWrapsBothWaysAndTheSelectionSurvivesTheNextLobby) {
    auto cards = Cards(3);
    switcher.Initialize(cards);
    EXPECT_EQ(Shown(cards), 2); // first lobby: the newest weapon
    switcher.MoveToNextElement();
    // Index 2 is the last of three, so the next step wraps to 0.
    EXPECT_EQ(Shown(cards), 0);
    EXPECT_EQ(switcher.CurrentWeaponTypeId(), WeaponTypeId::Pistol);
    switcher.MoveToPreviousElement();
    EXPECT_EQ(Shown(cards), 2);
    switcher.MoveToPreviousElement();
    // The first step back wrapped from 0 to 2, and this one goes from 2 to 1.
    EXPECT_EQ(switcher.CurrentWeaponTypeId(), WeaponTypeId::FourBarrelShotgun);

    // New cards, as a reopened lobby would make them, given to the same switcher. With still three
    // weapons, the choice at index 1 has to carry over to cards it has never seen.
    auto again = Cards(3);
    switcher.Initialize(again);
    EXPECT_EQ(Shown(again), 1);

    auto more = Cards(4); // a weapon was unlocked since
    switcher.Initialize(more);
    // The fourth card outranks the remembered choice: index 3 is shown, not 1.
    EXPECT_EQ(Shown(more), 3);
    EXPECT_EQ(switcher.CurrentWeaponTypeId(), WeaponTypeId::SelfLoadingShotgun);
}

} // namespace
