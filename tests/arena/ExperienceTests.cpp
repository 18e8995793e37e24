/*
 * Checks how deaths turn into experience points, a growing target, one ability pop-up and a paused
 * game. The first fixture adds points by hand; the second kills spawned enemies, so that points
 * arrive through the experience slot and the death count through the targets observer. Both put a
 * fake window service in its slot, and the fake's Opened list shows whether a pop-up was asked
 * for. A level ends in two steps: the points reach the target, then IncreaseLevel empties the
 * count and moves on to the next target.
 */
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
    // Built without arguments, the service can reach the fake windows only through the slot, so
    // the slot is declared first; members are destroyed in reverse order, which keeps it filled
    // for the service's whole life.
    ExperienceService                                            experience;

    // Kills one enemy at a time until the pop-up opens; the run's kill count at that moment.
    int KillUntilPopup(int& kills) {
        // Opened keeps growing across levels, so the loop waits for one entry more than there is
        // now. The caller must have left a full level through IncreaseLevel first: points past the
        // target open nothing, and the loop would not end.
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
    // Target is what one level needs, TotalKills the sum since the start of the run: 8, then 8 +
    // 10 = 18, then 18 + 14 = 32, up to 2694 + 4820 = 7514.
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

    // Seven points stay one short of the first target of 8, so there is neither a window nor a
    // pulse yet.
    for (int i = 0; i < 7; ++i) experience.Add(1);
    EXPECT_TRUE(windows->Opened.empty());
    EXPECT_EQ(engine::Haptics::Count(engine::ImpactStrength::Medium), 0);
    // Drops the seven "changed" entries, leaving the list to the eighth point alone.
    order.clear();

    experience.Add(1);
    // The window opens at time scale 1 and the full notice comes at 0, so the pause falls between
    // the two. Swapping the steps would change the strings.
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
    // The ninth point is counted above the target of 8 but opens no second window. IncreaseLevel
    // then sets the count to 0 instead of carrying 9 - 8 = 1 over to the next level.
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
    // Subscribed after the points and the level change, so that a notice raised by Clear is the
    // only thing it could count.
    experience.OnChanged().Subscribe([&] { ++changes; });

    experience.Clear();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(experience.CurrentExperienceCount(), 0);
    EXPECT_EQ(experience.Level(), 0);
    EXPECT_EQ(experience.TargetExperienceCount(), 8);
}

} // namespace

// ---- the road from deaths to points, the pop-up and the kill count

#include "game/arena/Services/BehavioursProvider/BehavioursProvider.hpp"
#include "game/arena/Services/DeadTargetCounter/DeadTargetCounterService.hpp"
#include "game/arena/Services/GroupSpawner/GroupSpawnerService.hpp"
#include "game/arena/Services/TargetsObserver/TargetsObserver.hpp"

namespace {

class KillsTest : public testing::Test {
protected:
    engine::World                                                       world;
    std::shared_ptr<enemy_side::FakeWindowService>                      windows = std::make_shared<enemy_side::FakeWindowService>();
    enemy_side::ScopedService<Services::Windows::IWindowService>        windowSlot{windows};
    std::shared_ptr<ExperienceService>                                  experience = std::make_shared<ExperienceService>();
    enemy_side::ScopedService<Services::Experience::IExperienceService> experienceSlot{experience};
    enemy_side::FakeStaticData                                          staticData;
    Services::BehavioursProvider::BehavioursProvider                    provider;
    // These three hold raw pointers along the chain, the observer to the spawner and the counter
    // to the observer. Declared in this order, they are destroyed from the counter back.
    std::unique_ptr<Services::GroupSpawner::GroupSpawnerService>        spawner;
    std::unique_ptr<Services::TargetsObserver::TargetsObserver>         observer;
    std::unique_ptr<Services::DeadTargetCounter::DeadTargetCounterService> counter;
    EnemyGroup::Group*                                                  group = nullptr;

    void SetUp() override {
        enemy_side::RegisterPlainGroup("Tests/Groups/Nine", 9);
        // No trigger enemies: a death here spawns no further group, so the group field keeps
        // pointing at the nine enemies of the first one.
        staticData.Groups.Groups         = {{"Tests/Groups/Nine", 0.0f, 0}};
        staticData.Spawner.SpawnerConfig = {12.0f, 8.0f, 90.0f};
        spawner  = std::make_unique<Services::GroupSpawner::GroupSpawnerService>(&staticData, &provider);
        observer = std::make_unique<Services::TargetsObserver::TargetsObserver>(spawner.get());
        counter  = std::make_unique<Services::DeadTargetCounter::DeadTargetCounterService>(observer.get());
        spawner->OnGroupSpawned().Subscribe([this](EnemyGroup::Group* spawned) { group = spawned; });
        // Spawning comes last, since the observer and the subscription above must already be
        // listening to hear of this group.
        spawner->SpawnNextGroup();
    }
};

TEST_F(KillsTest, TwoDeathsInOneStepAtTheTargetOpenOnePopupAndBothCount) {
    auto enemies = group->Enemies();
    for (std::size_t i = 0; i < 7; ++i) enemy_side::Kill(*enemies[i]);
    EXPECT_TRUE(windows->Opened.empty());

    // Both in one physics step, one point short of the target.
    enemy_side::Kill(*enemies[7]);
    enemy_side::Kill(*enemies[8]);
    EXPECT_EQ(windows->Opened.size(), 1u);
    EXPECT_EQ(experience->CurrentExperienceCount(), 9);
    // Both deaths past the seventh are counted in full, 7 + 2 = 9, although they share one pop-up.
    EXPECT_EQ(counter->DeadTargetsCount(), 9);
    experience->IncreaseLevel();
    EXPECT_EQ(experience->CurrentExperienceCount(), 0);
}

TEST_F(KillsTest, TheCounterCountsDeathsWhileThePopupIsOpenAndClearsToZero) {
    auto enemies = group->Enemies();
    for (std::size_t i = 0; i < 7; ++i) enemy_side::Kill(*enemies[i]);
    experience->Add(1); // the pop-up opens: the game is paused
    ASSERT_EQ(windows->Opened.size(), 1u);
    // The point added by hand was no death, so the counter goes from 7 to 8 here while the
    // experience goes from 8 to 9, past the target and without another window.
    enemy_side::Kill(*enemies[7]);
    EXPECT_EQ(counter->DeadTargetsCount(), 8);
    EXPECT_EQ(windows->Opened.size(), 1u);
    experience->IncreaseLevel();
    EXPECT_EQ(experience->CurrentExperienceCount(), 0);
    counter->Clear();
    EXPECT_EQ(counter->DeadTargetsCount(), 0);
}

} // namespace
