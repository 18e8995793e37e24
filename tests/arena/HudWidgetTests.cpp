/*
 * Checks the in-game HUD widgets one by one in small worlds without a running game. Each test
 * wires a widget to a fake or real source of values, runs a frame so that it can start, then
 * changes the source and reads the fill, text or active flag straight away. Most changes are
 * therefore expected to arrive through events, not through polling. Where a service is needed, a
 * scoped fake is registered for the length of the test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/arena/UI/Elements/ActorUI.hpp"
#include "game/arena/UI/Elements/ExperienceCounter.hpp"
#include "game/arena/UI/Elements/ExperienceProgressBar.hpp"
#include "game/arena/UI/Elements/HealthProgressBar.hpp"
#include "game/arena/UI/Elements/HpBar.hpp"
#include "game/arena/UI/Elements/HpBarToggle.hpp"
#include "tests/arena/EnemySideSupport.hpp"
#include "tests/arena/HudSupport.hpp"

namespace {

using engine::Vector3;

// An enemy with a world bar hidden by default, as the enemy templates carry it.
struct BarredEnemy {
    hud_test::TestEnemy  Enemy;
    UI::Elements::HpBar* Bar  = nullptr;
    engine::Image*       Fill = nullptr;
};

BarredEnemy MakeBarredEnemy(engine::World& world) {
    BarredEnemy made;
    // The callback runs before MakeEnemy returns, so `made.Enemy` is still empty inside it and the
    // parts are taken from the `enemy` argument instead. Building the bar there lets it wake
    // together with the enemy.
    made.Enemy = hud_test::MakeEnemy(world, Vector3::zero, 100, [&](hud_test::TestEnemy& enemy) {
        engine::Entity& bar = world.CreateEntity("HpBar", &enemy.Root->transform());
        made.Fill           = &bar.AddComponent<engine::Image>();
        made.Bar            = &bar.AddComponent<UI::Elements::HpBar>();
        made.Bar->SetParts(*made.Fill);
        enemy.Root->AddComponent<UI::Elements::ActorUI>().SetParts(*made.Bar);
        // The `false` makes the bar start hidden. The toggle gets both health and death, as a
        // wound shows the bar and a death hides it.
        enemy.Root->AddComponent<UI::Elements::HpBarToggle>().SetParts(false, *made.Bar, *enemy.Health, *enemy.Death);
    });
    return made;
}

TEST(EnemyWorldBarTest, AWoundShowsTheBarWithTheHealthLeftAndDeathHidesIt) {
    engine::World world;
    enemy_side::ScopedService<Services::Experience::IExperienceService> experience{
        std::make_shared<enemy_side::FakeExperienceService>()};
    BarredEnemy   enemy = MakeBarredEnemy(world);
    // Gives the toggle its first frame to put the bar away before the first hit.
    world.Frames(1);
    EXPECT_FALSE(enemy.Bar->entity().activeSelf());

    enemy.Enemy.Health->TakeDamage(30.0f);
    EXPECT_TRUE(enemy.Bar->entity().activeSelf());
    // 100 health less 30 leaves 70, so the fill is 70 / 100 = 0.7.
    EXPECT_FLOAT_EQ(enemy.Fill->fillAmount(), 0.7f);

    enemy.Enemy.Kill();
    EXPECT_FALSE(enemy.Bar->entity().activeSelf());
}

TEST(EnemyWorldBarTest, AnEnemyKilledByItsFirstHitNeverShowsItsBar) {
    engine::World world;
    enemy_side::ScopedService<Services::Experience::IExperienceService> experience{
        std::make_shared<enemy_side::FakeExperienceService>()};
    BarredEnemy   enemy = MakeBarredEnemy(world);
    world.Frames(1);
    // Counts the health changes at which the bar is active, so even a bar shown and hidden again
    // within one call can be caught.
    int shown = 0;
    // Watch every frame of the death: the bar must not even flicker on.
    enemy.Enemy.Health->OnHealthChanged().Subscribe([&] { shown += enemy.Bar->entity().activeSelf() ? 1 : 0; });
    enemy.Enemy.Kill();
    // Leaves time for a late reaction to the death to bring the bar up.
    world.Frames(3);
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(enemy.Bar->entity().activeSelf());
}

TEST(ExperienceWidgetsTest, ThreeOfEightFillsTheBarToThreeEighthsAndTheCounterReadsThree) {
    engine::World world;
    auto          experience = std::make_shared<enemy_side::FakeExperienceService>();
    enemy_side::ScopedService<Services::Experience::IExperienceService> registered(experience);

    engine::Entity& window = world.CreateEntity("GameWindow");
    auto&           fill   = world.CreateEntity("Fill", &window.transform()).AddComponent<engine::Image>();
    auto&           label  = world.CreateEntity("Count", &window.transform()).AddComponent<engine::Text>();
    auto&           bar    = window.AddComponent<UI::Elements::ExperienceProgressBar>();
    bar.SetParts(fill);
    // The bar is handed the service directly, while the counter below gets only its label, which
    // is why the fake is registered as well.
    bar.Construct(experience.get());
    window.AddComponent<UI::Elements::ExperienceCounter>().SetParts(label);
    world.Frames(1);
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0.0f);
    EXPECT_EQ(label.text(), "0");

    experience->Add(3);
    // Raised by hand so that both widgets redraw: 3 of 8 gives a fill of 0.375 and a label of "3".
    experience->OnChanged().Raise();
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0.375f);
    EXPECT_EQ(label.text(), "3");

    // Destroyed with its window, the bar no longer listens.
    world.Destroy(window);
    // Destruction takes effect with the frame, so the listeners are checked only after it. The
    // counter sat on the same window and must have let go too.
    world.Frames(1);
    EXPECT_FALSE(experience->OnChanged().HasListeners());
}

TEST(HealthProgressBarTest, DrawsOnceBeforeItsFirstFrameThenOnEveryChange) {
    engine::World world;
    auto&         player = world.CreateEntity("Player").AddComponent<enemy_side::FakeHealth>();
    // Written straight to the field before the first frame, so no damage event announces it and
    // the bar has to read the value itself to show 80 of 100.
    player.CurrentValue  = 80.0f;
    engine::Entity& window = world.CreateEntity("GameWindow");
    auto&           fill   = window.AddComponent<engine::Image>();
    auto&           bar    = window.AddComponent<UI::Elements::HealthProgressBar>();
    bar.SetParts(fill);
    bar.Construct(&player);
    world.Frames(1);
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0.8f);
    // 80 less 30 leaves 50, and the fill must follow at once, without another frame.
    player.TakeDamage(30.0f);
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0.5f);
}

} // namespace
