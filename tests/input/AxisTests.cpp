/*
 * Feeds keys, stick values, axis overrides and scripted values into InputFeed and ScriptedInput,
 * then checks what Input reports. Key changes are followed by a world frame before they are read,
 * while stick and override changes are also read at once, with no frame between. An axis is the
 * sum of its sources cut to the range -1 to 1, and an override stands in for that sum until it is
 * cleared. The last test checks haptic pulses: their counts, the switch and the backend.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/World.hpp"
#include "engine/input/Haptics.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputFeed.hpp"
#include "engine/input/InputState.hpp"
#include "engine/input/ScriptedInput.hpp"

using namespace engine;

TEST(Axes, KeyboardGivesMinusOneZeroOrOne) {
    World world;
    const struct { std::vector<Key> held; float horizontal, vertical; } cases[] = {
        {{}, 0, 0},
        {{Key::D}, 1, 0},
        {{Key::Left}, -1, 0},
        {{Key::A, Key::D}, 0, 0},
        {{Key::W, Key::Up}, 0, 1}, // two keys for one direction do not add up
        {{Key::S, Key::Right}, 1, -1},
    };
    for (const auto& c : cases) {
        for (Key k : c.held) InputFeed::SetKey(k, true);
        world.Frames(1);
        EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), c.horizontal);
        EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), c.vertical);
        // The keys are lifted and a frame is run, so the next case starts with nothing held.
        for (Key k : c.held) InputFeed::SetKey(k, false);
        world.Frames(1);
    }
    // An unknown axis name throws instead of reading as 0, so a misspelt name shows at once.
    EXPECT_THROW(Input::GetAxis("Fire1"), std::invalid_argument);
}

TEST(Axes, ControllerStickHasADeadZoneAndSourcesAddUpToAtMostOne) {
    World world;
    // Even the length of this push, about 0.14, is under the dead zone of 0.15.
    InputFeed::SetControllerStick({0.1f, -0.1f});
    world.Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    InputFeed::SetControllerStick({1.0f, 0.0f});
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    // Past the dead zone the rest is stretched back to the full range: (0.575 - 0.15) / 0.85 =
    // 0.5.
    InputFeed::SetControllerStick({0.0f, -0.575f});
    EXPECT_NEAR(Input::GetAxis("Vertical"), -0.5f, 1e-4f);

    // The stick alone gives about 0.53; with the key's 1 the sum is 1.53, which is cut to 1.
    InputFeed::SetControllerStick({0.6f, 0.0f});
    InputFeed::SetKey(Key::D, true);
    world.Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    InputFeed::SetKey(Key::D, false);
    InputFeed::SetKey(Key::A, true);
    world.Frames(1);
    // The key and the stick pull opposite ways here, so the sum stays inside the range: -1 + 0.53
    // is about -0.47.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -1.0f + (0.6f - 0.15f) / 0.85f, 1e-4f);
}

TEST(Axes, OverridesReplaceTheSumUntilCleared) {
    World world;
    InputFeed::SetKey(Key::D, true);
    world.Frames(1);
    InputFeed::SetAxisOverride("Horizontal", -0.25f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.25f);
    // An override is held to the same limits as the sum, so 4 reads as 1.
    InputFeed::SetAxisOverride("Horizontal", 4.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    // D is still down, so the sum is 1 again as soon as the override goes.
    InputFeed::ClearAxisOverride("Horizontal");
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    EXPECT_THROW(InputFeed::SetAxisOverride("Jump", 1.0f), std::invalid_argument);

    // Scripted axis values hold from their frame until cleared.
    ScriptedInput& script = ScriptedInput::Current();
    const auto     next   = ScriptedInput::NextFrame();
    // Set for the second frame from here and cleared on the fourth, so the four reads below give
    // 0, 0.5, 0.5 and 0.
    script.PutAxis(next + 1, "Vertical", 0.5f);
    script.ClearAxis(next + 3, "Vertical");
    world.Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
    world.Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.5f);
    world.Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.5f);
    world.Frames(1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST(Keys, DownAndUpLastOneFrame) {
    World world;
    InputFeed::SetKey(Key::Space, true);
    world.Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKey(Key::Space));
    world.Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKey(Key::Space));
    InputFeed::SetKey(Key::Space, false);
    world.Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    world.Frames(1);
    EXPECT_FALSE(Input::GetKeyUp(Key::Space));
}

TEST(HapticPulses, CountPerStrengthRespectTheSwitchAndReachTheBackend) {
    // Declared outside the inner scope because the backend writes to it by reference and it is
    // compared after that world has gone.
    std::vector<ImpactStrength> played;
    {
        World world;
        Haptics::SetBackend([&](ImpactStrength s) { played.push_back(s); });
        Haptics::Impact(ImpactStrength::Light);
        Haptics::Impact(ImpactStrength::Heavy);
        Haptics::Impact(ImpactStrength::Heavy);
        EXPECT_EQ(Haptics::Count(ImpactStrength::Light), 1);
        EXPECT_EQ(Haptics::Count(ImpactStrength::Medium), 0);
        EXPECT_EQ(Haptics::Count(ImpactStrength::Heavy), 2);
        Haptics::SetEnabled(false);
        // While switched off, a pulse is neither counted nor played, so the total stays at 3.
        Haptics::Impact(ImpactStrength::Medium);
        EXPECT_EQ(Haptics::TotalCount(), 3);
        EXPECT_FALSE(Haptics::isEnabled());
        Haptics::SetBackend({});
        Haptics::SetEnabled(true);
        Haptics::Impact(ImpactStrength::Medium); // counted without a backend
        EXPECT_EQ(Haptics::TotalCount(), 4);
        Haptics::ResetCounts();
        EXPECT_EQ(Haptics::TotalCount(), 0);
    }
    // The pulse made while switched off and the one made without a backend are missing here.
    EXPECT_EQ(played, (std::vector<ImpactStrength>{ImpactStrength::Light, ImpactStrength::Heavy, ImpactStrength::Heavy}));
    World world;
    EXPECT_TRUE(Haptics::isEnabled());
    EXPECT_EQ(Haptics::TotalCount(), 0);
}
