/*
 * Checks the red flash that a damage indicator plays over the UI root whenever the health it
 * watches changes. The fixture builds a transparent image with the indicator beside it, plus two
 * fake healths, and each test picks which of them to hand to Construct. From there a health change
 * starts the fade, and the tests step the world's clock and read the image's alpha. They also
 * follow the subscription itself: who holds it after a second Construct, and that it ends with the
 * root.
 */
#include <gtest/gtest.h>

#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Image.hpp"
#include "game/arena/UI/Elements/TakingDamageIndicator.hpp"
#include "tests/arena/EnemySideSupport.hpp"

namespace {

using UI::Elements::TakingDamageIndicator;

// The peak of the flash: handed to the indicator in SetParts and expected back a quarter of a
// second after a change.
constexpr float TargetAlpha = 0.4f;

// The flash on the UI root, with two players' healths as two runs would bring them.
class DamageFlashTest : public testing::Test {
protected:
    engine::World           world;
    engine::Image*          image     = nullptr;
    TakingDamageIndicator*  indicator = nullptr;
    enemy_side::FakeHealth* first     = nullptr;
    enemy_side::FakeHealth* second    = nullptr;

    // The image starts at alpha 0, so whatever opacity a test reads came from the flash. The parts
    // are set before the animation is built.
    void SetUp() override {
        engine::Entity& root = world.CreateEntity("UIContainer");
        image                = &root.AddComponent<engine::Image>(engine::Color(1, 0, 0, 0));
        indicator            = &root.AddComponent<TakingDamageIndicator>();
        indicator->SetParts(*image, engine::Color(1, 0, 0, TargetAlpha));
        indicator->BuildShowIndicatorAnimation();
        first  = &world.CreateEntity("FirstPlayer").AddComponent<enemy_side::FakeHealth>();
        second = &world.CreateEntity("SecondPlayer").AddComponent<enemy_side::FakeHealth>();
        world.Frames(1);
    }
};

TEST_F(DamageFlashTest, EveryHealthChangeFlashesInAndOutHealingIncluded) {
    indicator->Construct(first);
    world.Seconds(1.0f);
    EXPECT_FLOAT_EQ(image->alpha(), 0.0f); // built paused

    first->TakeDamage(10.0f);
    world.Seconds(0.25f);
    EXPECT_NEAR(image->alpha(), TargetAlpha, 0.02f);
    world.Seconds(0.3f);
    EXPECT_FLOAT_EQ(image->alpha(), 0.0f);

    first->RestoreHealth();
    world.Seconds(0.25f);
    EXPECT_NEAR(image->alpha(), TargetAlpha, 0.02f);
}

// The second hit lands 0.4 s into a 0.5 s flash. A flash left to run on would end 0.1 s later, so
// the times below tell a restart from a remainder.
TEST_F(DamageFlashTest, ASecondChangeRestartsTheWholeFlash) {
    indicator->Construct(first);
    first->TakeDamage(10.0f);
    world.Seconds(0.4f); // fading out
    first->TakeDamage(10.0f);
    world.Frames(1);
    EXPECT_LT(image->alpha(), TargetAlpha);
    // The frame already stepped counts towards the fade, hence 0.25 s less one sixtieth: the
    // reading falls on the peak. The next one is 0.45 s into the new flash, the last 0.55 s.
    world.Seconds(0.25f - 1.0f / 60.0f);
    EXPECT_NEAR(image->alpha(), TargetAlpha, 0.02f); // faded in again over 0.25 s
    world.Seconds(0.2f);
    EXPECT_GT(image->alpha(), 0.0f); // the full half second again, not the first flash's remainder
    world.Seconds(0.1f);
    EXPECT_FLOAT_EQ(image->alpha(), 0.0f);
}

TEST_F(DamageFlashTest, ANewRunsPlayerTakesTheFlashOverFromTheLastOne) {
    indicator->Construct(first);
    indicator->Construct(second);
    first->TakeDamage(10.0f);
    world.Seconds(0.25f);
    EXPECT_FLOAT_EQ(image->alpha(), 0.0f);
    EXPECT_FALSE(first->OnHealthChanged().HasListeners());

    second->TakeDamage(10.0f);
    world.Seconds(0.25f);
    EXPECT_NEAR(image->alpha(), TargetAlpha, 0.02f);
}

// `image` and `indicator` dangle once the root is gone, so only the health is examined. The final
// half second spans a whole flash, time enough for a surviving sequence to run into the destroyed
// image.
TEST_F(DamageFlashTest, DestroyingTheRootDropsTheSubscriptionAndTheSequence) {
    indicator->Construct(first);
    first->TakeDamage(10.0f);
    world.Destroy(indicator->entity());
    world.Frames(1);
    EXPECT_FALSE(first->OnHealthChanged().HasListeners());
    first->TakeDamage(10.0f); // nothing left to flash
    world.Seconds(0.5f);
}

} // namespace
