// The audio facade counts every request and forwards audible ones; the synthesised clips are sane.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/Audio.hpp"
#include "engine/audio/SoundSynth.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/AudioMixer.hpp"

using namespace engine;

namespace {

// Makes no sound; it keeps the requests that got through, in order, with the volume they were sent
// at.
struct RecordingBackend : IAudioBackend {
    std::vector<std::pair<SoundId, float>> Played;
    void Play(SoundId id, float volume) override { Played.emplace_back(id, volume); }
};

// The facade's state is static and outlives a test, so it is put back to known values both before
// and after.
struct AudioFacade : ::testing::Test {
    RecordingBackend backend;
    AudioFacade() {
        Audio::ResetCounters();
        Audio::SetVolume(1.0f);
        Audio::SetMuted(false);
    }
    ~AudioFacade() override {
        // Must come before the backend member is destroyed, or the facade would keep a pointer to
        // a dead object.
        Audio::SetBackend(nullptr);
        Audio::ResetCounters();
        Audio::SetMuted(false);
        Audio::SetVolume(1.0f);
    }
};

} // namespace

// Shows that the request count and the audible count are separate: two requests, one by id and one
// by name, and none audible.
TEST_F(AudioFacade, WithoutABackendRequestsAreOnlyCounted) {
    Audio::Play(SoundId::Shot);
    Audio::Play("explosion");
    EXPECT_EQ(Audio::PlayCount(SoundId::Shot), 1);
    EXPECT_EQ(Audio::PlayCount(SoundId::Explosion), 1);
    EXPECT_EQ(Audio::TotalPlayCount(), 2);
    EXPECT_EQ(Audio::AudibleCount(), 0);
}

// Three requests are made, at half volume, muted and at zero volume. Just the first may reach the
// backend, and it carries the 0.5.
TEST_F(AudioFacade, MuteAndZeroVolumeKeepCountingButPlayNothing) {
    Audio::SetBackend(&backend);
    Audio::SetVolume(0.5f);
    Audio::Play(SoundId::Hit);
    Audio::SetMuted(true);
    Audio::Play(SoundId::Hit);
    Audio::SetMuted(false);
    Audio::SetVolume(0.0f);
    Audio::Play(SoundId::Hit);
    // An assertion, because the next lines index the first element.
    ASSERT_EQ(backend.Played.size(), 1u);
    EXPECT_EQ(backend.Played[0].first, SoundId::Hit);
    EXPECT_FLOAT_EQ(backend.Played[0].second, 0.5f);
    EXPECT_EQ(Audio::PlayCount(SoundId::Hit), 3);
    EXPECT_EQ(Audio::AudibleCount(), 1);
}

TEST_F(AudioFacade, VolumeIsClampedAndNanIsSilence) {
    Audio::SetVolume(3.0f);
    EXPECT_FLOAT_EQ(Audio::volume(), 1.0f);
    Audio::SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(Audio::volume(), 0.0f);
    // NaN fails every comparison, so a plain std::clamp would return it unchanged; it needs its
    // own handling to become 0.
    Audio::SetVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(Audio::volume(), 0.0f);
}

TEST_F(AudioFacade, NamesAreForgivingAndUnknownOnesAreLoggedOnce) {
    EXPECT_EQ(Audio::FromName("Pick-Up"), SoundId::PickUp);
    EXPECT_EQ(Audio::FromName("CLICK"), SoundId::Click);
    EXPECT_EQ(Audio::FromName("boom"), std::nullopt);
    // The lookup of the same name above comes before this, so the single line counted below has to
    // come from the two plays.
    Log::ClearCaptured();
    Audio::Play("boom");
    Audio::Play("boom");
    EXPECT_EQ(Audio::TotalPlayCount(), 0);
    const auto lines = Log::Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("boom") != std::string::npos; }), 1);
}

TEST(SoundSynth, EveryClipIsShortAudibleAndDistinct) {
    std::vector<std::vector<std::int16_t>> clips;
    for (int i = 0; i < SoundCount; ++i) {
        const auto id   = static_cast<SoundId>(i);
        const auto clip = SoundSynth::Synthesize(id);
        SCOPED_TRACE(std::string(Audio::NameOf(id)));
        // Also guards clip.back() below against an empty clip.
        ASSERT_GT(clip.size(), 1000u);
        EXPECT_LT(clip.size(), static_cast<std::size_t>(SoundSynth::DefaultSampleRate)); // under a second
        int peak = 0;
        // Widened to int because the lowest 16-bit sample, -32768, has no positive 16-bit
        // counterpart.
        for (auto s : clip) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 3000);
        EXPECT_LT(std::abs(static_cast<int>(clip.back())), 800); // fades out, no click at the end
        EXPECT_EQ(clip, SoundSynth::Synthesize(id));              // deterministic
        clips.push_back(clip);
    }
    for (std::size_t a = 0; a < clips.size(); ++a)
        for (std::size_t b = a + 1; b < clips.size(); ++b) EXPECT_NE(clips[a], clips[b]);
}

TEST(SoundSynth, KeepsItsLengthAtOtherRatesAndRefusesAbsurdOnes) {
    const auto at22 = SoundSynth::Synthesize(SoundId::Shot, 22050);
    const auto at44 = SoundSynth::Synthesize(SoundId::Shot, 44100);
    // Twice the rate must give twice the samples, so the duration stays the same; the tolerance
    // leaves room for rounding to whole samples.
    EXPECT_NEAR(static_cast<double>(at44.size()) / at22.size(), 2.0, 0.01);
    EXPECT_THROW(SoundSynth::Synthesize(SoundId::Shot, 10), std::invalid_argument);
}

// SDL's silent "dummy" driver stands in for a sound card: the clips load and plays go through SDL_mixer.
TEST(AudioMixer, OpensADeviceRegistersItselfAndPlaysEverySound) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        // The driver variable has to be set while the mixer opens its device. It is removed
        // straight afterwards so that later tests don't inherit it.
        AudioMixer mixer;
        ::unsetenv("SDL_AUDIODRIVER");
        ASSERT_TRUE(mixer.isOpen());
        EXPECT_TRUE(Audio::hasBackend());
        Audio::ResetCounters();
        for (int i = 0; i < SoundCount; ++i) Audio::Play(static_cast<SoundId>(i));
        for (int i = 0; i < AudioMixer::Channels + 4; ++i) Audio::Play(SoundId::Shot); // more than can overlap: dropped quietly
        // Requests handed to the backend count as audible even when the mixer has no free channel
        // for them.
        EXPECT_EQ(Audio::AudibleCount(), SoundCount + AudioMixer::Channels + 4);
    }
    // Leaving the block destroyed the mixer, which must have unregistered itself.
    EXPECT_FALSE(Audio::hasBackend());
    Audio::ResetCounters();
}
