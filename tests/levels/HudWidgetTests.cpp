/*
 * Checks the HUD widgets one at a time: the progress bar, the level label, the money labels and
 * the settings panel. The first three are put together by hand on bare entities, while the
 * settings come out of the lobby prefab. Where a widget shows player data, the record is put and
 * the profile created before the widget exists, and one frame runs before the first check. The
 * money tests then move the world's time on in steps to sample the count while it runs.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/levels/LevelsContent.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Haptics.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/levels/UI/LevelTextCounter.hpp"
#include "game/levels/UI/ProgressBar.hpp"
#include "game/levels/UI/SettingsPanel.hpp"
#include "game/levels/UI/SoftCurrencyPanel.hpp"
#include "levels/LevelsFixture.hpp"

namespace levels_test {
namespace {

using engine::Color;
using LevelGame::Data::GameValues;
using LevelGame::UI::ProgressBar;

// Three clearly different colours, so that a colour check tells a segment's state without doubt.
const Color Ahead(0.1f, 0.1f, 0.1f), Current(0.5f, 0.5f, 0.0f), Done(0.0f, 1.0f, 0.0f);

// A bar of eight segments, as the game screen has.
class ProgressBarTest : public LevelsTest {
protected:
    ProgressBar*                 _bar = nullptr;
    std::vector<engine::Image*>  _images;
    std::vector<engine::Entity*> _segments;

    void SetUp() override {
        LevelsTest::SetUp();
        engine::Entity& root = _world->CreateEntity("ProgressBar");
        // Segments and images match by index. The Ref vectors are moved into the bar below, so the
        // fixture keeps its own pointers in _segments and _images for the checks.
        std::vector<engine::Ref<engine::Entity>> segments;
        std::vector<engine::Ref<engine::Image>>  images;
        for (int i = 0; i < 8; ++i) {
            engine::Entity& segment = _world->CreateEntity("Segment", &root.transform());
            _images.push_back(&segment.AddComponent<engine::Image>());
            _segments.push_back(&segment);
            segments.emplace_back(segment);
            images.emplace_back(*_images.back());
        }
        _bar = &root.AddComponent<ProgressBar>();
        _bar->SetParts(root, std::move(segments), std::move(images));
        _bar->SetColors(Ahead, Current, Done);
    }
    // Gathers what each ChangeProgress call returns: a percentage, or nullopt for a step that was
    // ignored.
    std::vector<std::optional<int>> Steps(int count) {
        std::vector<std::optional<int>> raised;
        for (int i = 0; i < count; ++i) raised.push_back(_bar->ChangeProgress());
        return raised;
    }
};

TEST_F(ProgressBarTest, FivePlatformsShowFiveSegmentsAndReportTwentyFortySixty) {
    _bar->PrepareProgress(5);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(_segments[static_cast<std::size_t>(i)]->activeSelf(), i < 5) << i;
    EXPECT_EQ(_images[0]->color(), Current);

    // With five platforms a step is worth 100 / 5 = 20. Three steps finish segments 0 to 2, which
    // makes 3 the current one and leaves 4 ahead.
    EXPECT_EQ(Steps(3), (std::vector<std::optional<int>>{20, 40, 60}));
    for (int i : {0, 1, 2}) EXPECT_EQ(_images[static_cast<std::size_t>(i)]->color(), Done) << i;
    EXPECT_EQ(_images[3]->color(), Current);
    EXPECT_EQ(_images[4]->color(), Ahead);
}

TEST_F(ProgressBarTest, EightPlatformsRoundTwelveAndAHalfToTwelve) {
    _bar->PrepareProgress(8);
    // 100 / 8 is 12.5, and the report must be 12; rounding the half up would give 13 and fail
    // here.
    EXPECT_EQ(_bar->ChangeProgress(), 12);
}

TEST_F(ProgressBarTest, StepsPastTheLastSegmentAreIgnoredAndNeverReportMoreThanAHundred) {
    _bar->PrepareProgress(2);
    // Two platforms give 50 and 100. The third and fourth steps return nullopt, and
    // CurrentSubLevel stays at 2, one past the last index, instead of growing to 4.
    EXPECT_EQ(Steps(4), (std::vector<std::optional<int>>{50, 100, std::nullopt, std::nullopt}));
    EXPECT_EQ(_bar->CurrentSubLevel(), 2);
    EXPECT_EQ(_images[0]->color(), Done);
    EXPECT_EQ(_images[1]->color(), Done);
    EXPECT_EQ(_images[2]->color(), Ahead) << "a hidden segment is not painted as being played";
    EXPECT_EQ(_bar->Win(), 100);

    // Zero platforms leave no share to work out, so the step must return no value and not divide
    // by the count.
    _bar->PrepareProgress(0);
    EXPECT_EQ(_bar->ChangeProgress(), std::nullopt) << "a level without platforms reports nothing";
}

TEST_F(ProgressBarTest, AWinMarksTheSegmentBeingPlayedDone) {
    _bar->PrepareProgress(3);
    // Two steps of three leave segment 2 as the one being played. Win has to finish it without a
    // further ChangeProgress, and the second PrepareProgress must undo that colour.
    Steps(2);
    EXPECT_EQ(_bar->Win(), 100);
    EXPECT_EQ(_images[2]->color(), Done);
    _bar->PrepareProgress(3);
    EXPECT_EQ(_images[2]->color(), Ahead) << "the next level starts afresh";
    EXPECT_EQ(_images[0]->color(), Current);
}

using LevelLabelTest = LevelsTest;

TEST_F(LevelLabelTest, ShowsTheStoredCounterThenTheCounterPlusOneFromTheNextLevelStart) {
    Put(R"({"currentLevel":3})");
    CreateProfile();
    engine::Entity& label = _world->CreateEntity("LevelText");
    auto&           text  = label.AddComponent<engine::Text>();
    auto&           counter = label.AddComponent<LevelGame::UI::LevelTextCounter>();
    counter.SetTexts("LEVEL ", "");
    _world->Frames(1);
    EXPECT_EQ(text.text(), "LEVEL 3");
    // The first text is the stored 3 as it is; after LevelChanged the label shows 3 + 1.
    counter.LevelChanged();
    EXPECT_EQ(text.text(), "LEVEL 4");
}

// The money label on the lobby, the game and the win screen at once.
class MoneyLabelsTest : public LevelsTest {
protected:
    // Labels and panels are added in pairs, so the same index in both vectors means the same
    // screen.
    std::vector<engine::Text*>                     _labels;
    std::vector<LevelGame::UI::SoftCurrencyPanel*> _panels;

    void Start(int money) {
        Put(R"({"softCurrency":)" + std::to_string(money) + "}");
        CreateProfile();
        for (const char* screen : {"Lobby", "Game", "Win"}) {
            engine::Entity& entity = _world->CreateEntity(std::string(screen) + "Money");
            _labels.push_back(&entity.AddComponent<engine::Text>());
            _panels.push_back(&entity.AddComponent<LevelGame::UI::SoftCurrencyPanel>());
            _panels.back()->SetLabel(*_labels.back());
        }
        // The labels are read only after a frame has run, so the panels have had their first
        // update.
        _world->Frames(1);
    }
    // As the level flow does: the money changes once, then every label hears of it.
    void Pay(int currency) {
        // The stored money changes first, because the panels count towards it. Adding to the store
        // inside the loop would pay the reward three times.
        GameValues::AddCurrency(currency);
        for (auto* panel : _panels) panel->AddCurrency(currency);
    }
    void Charge(int currency) {
        // The panels are told of a charge even when the store refuses it, so they have to go by
        // the stored money and not by the amount passed in.
        GameValues::DecreaseCurrency(currency);
        for (auto* panel : _panels) panel->DecreaseCurrency(currency);
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (auto* label : _labels) shown.push_back(label->text());
        return shown;
    }
    static std::vector<std::string> All(const std::string& text) { return {text, text, text}; }
};

TEST_F(MoneyLabelsTest, ARewardIsPaidOnceAndEveryLabelCountsUpToTheStoredMoneyWithinASecond) {
    Start(100);
    EXPECT_EQ(Shown(), All("100"));
    Pay(50);
    EXPECT_EQ(GameValues::GetCurrency(), 150) << "three labels, one payment";
    _world->Seconds(0.5f);
    // Half a second in, each label must have left 100 without having reached 150; the strict
    // bounds catch both a jump and a count that never started.
    for (const std::string& shown : Shown()) {
        EXPECT_GT(std::stoi(shown), 100);
        EXPECT_LT(std::stoi(shown), 150);
    }
    // 0.5 + 0.6 puts the clock at 1.1 s, just past the one-second count. The further second below
    // brings it to 2.1 s, past the two-second hold.
    _world->Seconds(0.6f);
    EXPECT_EQ(Shown(), All("150"));
    EXPECT_TRUE(_panels[0]->IsCounting()) << "the count holds until two seconds have passed";
    _world->Seconds(1.0f);
    EXPECT_FALSE(_panels[0]->IsCounting());
    EXPECT_EQ(Shown(), All("150"));
    EXPECT_EQ(GameValues::GetCurrency(), 150);
}

TEST_F(MoneyLabelsTest, ASecondChangeDuringTheCountRestartsFromTheMoneyAtThatMoment) {
    Start(100);
    Pay(50);
    _world->Seconds(0.5f);
    // The second payment comes while the labels are still below 150. The store goes from 150 to
    // 200, and after one frame the labels must stand at 150 or barely above it; a count carried on
    // from the step shown would be lower.
    Pay(50);
    _world->Frames(1);
    for (const std::string& shown : Shown()) {
        EXPECT_GE(std::stoi(shown), 150) << "restarts from the money now, not from the step shown";
        EXPECT_LE(std::stoi(shown), 152);
    }
    // The second count takes its own full second from the second payment, whatever the first had
    // left.
    _world->Seconds(1.1f);
    EXPECT_EQ(Shown(), All("200"));
}

TEST_F(MoneyLabelsTest, ARefusedChargeCountsNothingDown) {
    Start(30);
    Charge(50);
    EXPECT_EQ(GameValues::GetCurrency(), 30);
    // Sampled every quarter second up to 1.25 s, so a label that dips and comes back to 30 is
    // caught too.
    for (int i = 0; i < 5; ++i) {
        _world->Seconds(0.25f);
        EXPECT_EQ(Shown(), All("30")) << "after " << (i + 1) * 0.25f << " s";
    }
    // A charge of 20 is covered by the 30, so after the refused one the labels still count down as
    // usual, to 10.
    Charge(20);
    _world->Seconds(2.1f);
    EXPECT_EQ(Shown(), All("10"));
}

// The lobby template's settings.
class SettingsTest : public LevelsTest {
protected:
    LevelGame::UI::SettingsPanel* _settings = nullptr;
    engine::Entity*               _page     = nullptr;

    void Open(const std::string& record) {
        Put(record);
        CreateProfile();
        // The prefabs have to be registered before Instantiate asks for one by its path.
        content::levels::RegisterUIPrefabs();
        _page = &_world->Instantiate("Prefabs/Levels/UI/Screens/LobbyScreen");
        _world->Frames(1);
        _settings = _page->GetComponent<LevelGame::UI::SettingsPanel>();
        ASSERT_NE(_settings, nullptr);
    }
    engine::Transform& Panel() const { return *_page->transform().Find("SettingsPanel"); }
    engine::Button&    Switch(const char* name) const { return *Panel().Find(name)->entity().GetComponent<engine::Button>(); }
    static bool        IsGrey(const engine::Button& b) {
        // A switch that is off shows its colour at half strength: red 0.22 becomes 0.11 and blue
        // 0.95 becomes 0.475. The small tolerance allows for float rounding in the product.
        const Color c = b.targetGraphic()->color();
        const Color original(0.22f, 0.52f, 0.95f);
        return std::abs(c.r - original.r * 0.5f) < 1e-4f && std::abs(c.b - original.b * 0.5f) < 1e-4f;
    }
};

TEST_F(SettingsTest, SoundStoredOffStartsGreyAndTheFirstTapTurnsItOnAndStoresIt) {
    Open(R"({"sound":false})");
    EXPECT_FALSE(_settings->SoundOn());
    EXPECT_TRUE(IsGrey(Switch("SoundButton")));
    EXPECT_FALSE(IsGrey(Switch("VibrationButton")));

    Switch("SoundButton").Click();
    EXPECT_TRUE(GameValues::Sound());
    EXPECT_FALSE(IsGrey(Switch("SoundButton")));
    // The stored text is read after the game loses focus, by which time the new value must have
    // been written out.
    _world->NotifyFocus(false);
    EXPECT_NE(Stored()->find(R"("sound":true)"), std::string::npos);
}

TEST_F(SettingsTest, VibrationSwitchesTheHapticsWithThePlayerData) {
    Open(R"({"vibration":true})");
    // The stored setting must reach the haptics when the panel starts, before any tap; each tap
    // then changes both together.
    EXPECT_TRUE(engine::Haptics::isEnabled());
    Switch("VibrationButton").Click();
    EXPECT_FALSE(GameValues::Vibration());
    EXPECT_FALSE(engine::Haptics::isEnabled());
    EXPECT_TRUE(IsGrey(Switch("VibrationButton")));
    Switch("VibrationButton").Click();
    EXPECT_TRUE(engine::Haptics::isEnabled());
}

TEST_F(SettingsTest, TheGearOpensAndClosesThePanelAndALevelStartHidesIt) {
    Open("{}");
    // Open or closed is read from the Canvas's enabled flag. The gear button opens the panel, and
    // HidePanel, called directly here, closes it.
    auto* panel = Panel().entity().GetComponent<engine::Canvas>();
    EXPECT_FALSE(panel->enabled()) << "closed at start";
    _page->transform().Find("SettingsButton")->entity().GetComponent<engine::Button>()->Click();
    EXPECT_TRUE(panel->enabled());
    _settings->HidePanel();
    EXPECT_FALSE(panel->enabled());
}

} // namespace
} // namespace levels_test
