#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/Audio.hpp"

namespace engine {

// Makes the effect sounds from oscillators and noise, so the build ships no audio files.
// Mono, signed 16-bit; the same id and rate always give the same samples.
class SoundSynth {
public:
    static constexpr int DefaultSampleRate = 44100;

    static std::vector<std::int16_t> Synthesize(SoundId id, int sampleRate = DefaultSampleRate);
};

} // namespace engine
