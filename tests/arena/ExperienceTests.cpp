#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EnemySideSupport.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Haptics.hpp"
#include "game/arena/Services/Experience/ExperienceService.hpp"

namespace {

using Services::Experience::ExperienceService;
using Services::Windows::WindowId;

class ExperienceTest : public testing::Test {
protected:
    engine::World                                                world;
    std::shared_ptr<enemy_side::FakeWindowService>               windows = std::make_shared<enemy_side::FakeWindowService>();
    enemy_side::ScopedService<Services::Windows::IWindowService> windowSlot{windows};
    ExperienceService                                            experience;

    // Kills one enemy at a time until the pop-up opens; the run's kill count at that moment.
    int KillUntilPopup(int& kills) {
        const std::size_t before = windows->Opened.size();
        while (windows->Opened.size() == before) {
            experience.Add(1);
            ++kills;
        }
        return kills;
    }
};

TEST_F(ExperienceTest, TheCurveOfTargetsAndThePopupsKills) {
    struct Step {
        int Target;
        int TotalKills;
    };
    const std::vector<Step> curve = {{8, 8},     {10, 18},   {14, 32},    {21, 53},    {33, 86},   {58, 144},
                                     {112, 256}, {243, 499}, {591, 1090}, {1604, 2694}, {4820, 7514}};
    int kills = 0;
    for (const Step& step : curve) {
        ASSERT_EQ(experience.TargetExperienceCount(), step.Target);
        EXPECT_EQ(KillUntilPopup(kills), step.TotalKills);
        experience.IncreaseLevel();
        EXPECT_EQ(experience.CurrentExperienceCount(), 0);
    }
}

TEST_F(ExperienceTest, MeetingTheTargetPulsesOpensThePopupOverTheGameAndPauses) {
    std::vector<std::string> order;
    experience.OnChanged().Subscribe([&] { order.push_back("changed"); });
    windows->OnOpen = [&] { order.push_back(engine::Time::timeScale() == 1.0f ? "open while running" : "open paused"); };
    experience.OnExperienceFull().Subscribe(
        [&] { order.push_back(engine::Time::timeScale() == 0.0f ? "full paused" : "full running"); });

    for (int i = 0; i < 7; ++i) experience.Add(1);
    EXPECT_TRUE(windows->Opened.empty());
    EXPECT_EQ(engine::Haptics::Count(engine::ImpactStrength::Medium), 0);
    order.clear();

    experience.Add(1);
    EXPECT_EQ(order, (std::vector<std::string>{"changed", "open while running", "full paused"}));
    ASSERT_EQ(windows->Opened.size(), 1u);
    EXPECT_EQ(windows->Opened[0], std::make_pair(WindowId::ChooseAbilityPopup, false));
    EXPECT_EQ(engine::Haptics::Count(engine::ImpactStrength::Medium), 1);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(ExperienceTest, TwoDeathsInOneStepOpenOnePopupAndTheExtraPointIsDropped) {
    for (int i = 0; i < 7; ++i) experience.Add(1);
    experience.Add(1);
    experience.Add(1);
    EXPECT_EQ(windows->Opened.size(), 1u);
    EXPECT_EQ(experience.CurrentExperienceCount(), 9);

    experience.IncreaseLevel();
    EXPECT_EQ(experience.CurrentExperienceCount(), 0);
    EXPECT_EQ(experience.TargetExperienceCount(), 10);
}

TEST_F(ExperienceTest, ClearStartsAgainAtTheFirstTargetSilently) {
    for (int i = 0; i < 8; ++i) experience.Add(1);
    experience.IncreaseLevel();
    experience.Add(3);
    int changes = 0;
    experience.OnChanged().Subscribe([&] { ++changes; });

    experience.Clear();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(experience.CurrentExperienceCount(), 0);
    EXPECT_EQ(experience.Level(), 0);
    EXPECT_EQ(experience.TargetExperienceCount(), 8);
}

} // namespace
