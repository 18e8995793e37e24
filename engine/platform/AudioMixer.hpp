#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/audio/Audio.hpp"

namespace engine {

// The audio backend through SDL2_mixer: opens the default device and makes the effect clips with
// SoundSynth. Without a device it stays closed and the Audio facade keeps only counting.
class AudioMixer : public IAudioBackend {
    struct Clip {
        std::vector<std::int16_t> Samples; // interleaved stereo
        void*                     Chunk = nullptr;
    };
    std::array<Clip, SoundCount> _clips;
    bool                         _open = false;

public:
    static constexpr int Channels = 16; // sounds that can overlap

    AudioMixer();
    ~AudioMixer() override;
    AudioMixer(const AudioMixer&)            = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    bool isOpen() const { return _open; }
    void Play(SoundId id, float volume) override;
};

} // namespace engine
