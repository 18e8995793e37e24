#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/Audio.hpp"

namespace engine {

// Makes the effect sounds from oscillators and noise, so the build ships no audio files.
// Mono, signed 16-bit; the same id and rate always give the same samples.
// A voice described by numbers, for sounds a game designs itself: a tone sliding from StartHz to
// EndHz (Sweep: how fast, per second), shaped from sine (Drive 0) towards square, mixed with low-passed
// noise, with an optional jump of pitch at StepAt (fraction of the length), pitch wobble and tremolo.
struct SynthVoice {
    float Seconds     = 0.2f;
    float StartHz     = 440.0f;
    float EndHz       = 440.0f;
    float Sweep       = 10.0f;
    float Drive       = 0.0f;
    float Noise       = 0.0f; // 0..1 share of noise
    float NoiseCutoff = 1.0f; // 0..1, 1 leaves the noise bright
    float Attack      = 0.003f;
    float Decay       = 2.0f; // power of the fall after the attack
    float StepAt      = 0.0f; // 0: no jump
    float StepRatio   = 1.0f;
    float WobbleHz    = 0.0f;
    float WobbleDepth = 0.0f; // fraction of the pitch
    float TremoloHz   = 0.0f;
    float Gain        = 0.7f;
};

class SoundSynth {
public:
    static constexpr int DefaultSampleRate = 44100;

    static std::vector<std::int16_t> Synthesize(SoundId id, int sampleRate = DefaultSampleRate);
    // Throws std::invalid_argument for a length outside (0, 10] s or a bad rate.
    static std::vector<std::int16_t> Synthesize(const SynthVoice& voice, int sampleRate = DefaultSampleRate);
};

} // namespace engine
