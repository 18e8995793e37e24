/*
 * Checks which sounds may cut each other off, by counting the channels a real mixer is playing.
 * The sound manager plays two clips in turn while a separate source plays one of its own, and the
 * count is read after each step.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/AudioMixer.hpp"
#include "game/levels/Managers/SoundManager.hpp"

namespace levels_test {
namespace {

// SDL's silent "dummy" driver stands in for a sound card, so the cuts are checked where they happen.
TEST(LevelSound, ANewSoundCutsTheManagersPreviousOneButNotAnotherSources) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The driver variable has to be set while the mixer opens, and is removed right after so that
    // later audio in this process does not pick it up.
    engine::AudioMixer mixer;
    ::unsetenv("SDL_AUDIODRIVER");
    if (!mixer.isOpen()) GTEST_SKIP() << "no dummy audio driver";
    engine::Audio::SetMuted(false);
    engine::Audio::SetVolume(1.0f);

    const auto longA = engine::AudioClips::Register("Test/LongA", std::vector<std::int16_t>(44100 * 3, 1000));
    const auto longB = engine::AudioClips::Register("Test/LongB", std::vector<std::int16_t>(44100 * 3, -1000));
    engine::World world;
    engine::Entity& managers = world.CreateEntity("Managers");
    managers.AddComponent<engine::AudioSource>();
    auto& sound = managers.AddComponent<LevelGame::Managers::SoundManager>();
    auto& trap  = world.CreateEntity("Trap").AddComponent<engine::AudioSource>();

    sound.PlaySaund(longA);
    EXPECT_EQ(mixer.playingChannels(), 1);
    // Still one channel: the second clip has taken the place of the first.
    sound.PlaySaund(longB);
    EXPECT_EQ(mixer.playingChannels(), 1);
    trap.SetClip(longA);
    // The same clip the manager played earlier, now from another source, adds a channel.
    trap.Play();
    EXPECT_EQ(mixer.playingChannels(), 2);
    managers.SetActive(false); // a silenced entity's source goes quiet
    EXPECT_EQ(mixer.playingChannels(), 1);
    trap.Stop();
    EXPECT_EQ(mixer.playingChannels(), 0);
}

} // namespace
} // namespace levels_test
