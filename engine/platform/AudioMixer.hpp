#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/Audio.hpp"

namespace engine {

// The audio backend through SDL2_mixer: opens the default device and makes the effect clips with
// SoundSynth. Without a device it stays closed and the Audio facade keeps only counting.
class AudioMixer : public IAudioBackend {
    struct Clip {
        std::vector<std::int16_t> Samples; // interleaved stereo
        void*                     Chunk = nullptr;
        const std::int16_t*       From  = nullptr; // the mono samples it was made from
    };
    std::array<Clip, SoundCount> _clips;
    std::map<std::string, Clip>  _namedClips;   // audio sources' clips, converted on first play
    struct VoiceChannel {
        int   Channel;
        void* Chunk;
    };
    std::map<int, VoiceChannel>  _voiceChannels; // where each source's voice last played, and what
    bool                         _open = false;

    Clip& ChunkFor(const AudioClip& clip);

public:
    static constexpr int Channels = 16; // sounds that can overlap

    AudioMixer();
    ~AudioMixer() override;
    AudioMixer(const AudioMixer&)            = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    bool isOpen() const { return _open; }
    int  playingChannels() const; // sounds being heard now
    void Play(SoundId id, float volume) override;
    void PlayClip(const AudioClip& clip, int voice, float volume) override;
    void StopVoice(int voice) override;
};

} // namespace engine
