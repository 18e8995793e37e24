/*
 * Computes sound effects sample by sample as 16-bit mono. Both Synthesize overloads check the
 * rate, then run a loop that carries a VoiceState from sample to sample and scales, clamps and
 * rounds each result. The built-in ids pick a length and a sample function from VoiceOf, while a
 * SynthVoice is driven by its numbers alone. The state starts afresh in each call, so equal input
 * repeats the same samples.
 */
#include "engine/audio/SoundSynth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;

// A fixed-seed noise source: the sounds must not depend on the game's random generator.
struct Noise {
    // Must not be zero: the shifts and xors below would then return zero forever.
    std::uint32_t state = 0x9E3779B9u;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state onto -1..1.
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// What a voice keeps from one sample to the next.
struct VoiceState {
    // Radians, added up step by step. With a changing pitch, computing the sine from t times
    // frequency would make the wave jump.
    float phase  = 0.0f;
    float smooth = 0.0f;
    Noise noise;
};

struct Voice {
    float seconds;
    float (*sample)(float t, float length, float dt, VoiceState& v);
};

// Rises linearly to 1 during the attack, then falls as a square: halfway through the fall the
// level is 0.25. The length must exceed the attack.
float Envelope(float t, float length, float attack) {
    if (t < attack) return t / attack;
    return std::pow(1.0f - (t - attack) / (length - attack), 2.0f);
}

// A falling square-ish zap.
float Shot(float t, float length, float dt, VoiceState& v) {
    // Slides from 1080 Hz at the start to about 284 Hz at 0.12 s.
    const float freq = 900.0f * std::exp(-t * 18.0f) + 180.0f;
    v.phase += TwoPi * freq * dt;
    const float tone = std::tanh(3.0f * std::sin(v.phase));
    return Envelope(t, length, 0.003f) * (0.8f * tone + 0.2f * v.noise.Next());
}

// A short thud: low sine with a click of noise.
float Hit(float t, float length, float dt, VoiceState& v) {
    const float freq = 220.0f * std::exp(-t * 10.0f) + 60.0f;
    v.phase += TwoPi * freq * dt;
    const float click = t < 0.01f ? v.noise.Next() * (1.0f - t / 0.01f) : 0.0f;
    return Envelope(t, length, 0.002f) * (0.85f * std::sin(v.phase) + 0.5f * click);
}

// Low-passed noise with a long tail and a rumble underneath.
float Explosion(float t, float length, float dt, VoiceState& v) {
    // The share of each new noise value let through falls from 0.27 to about 0.04 over 0.9 s, so
    // the noise grows duller as it fades.
    const float cutoff = 0.25f * std::exp(-t * 3.0f) + 0.02f;
    v.smooth += cutoff * (v.noise.Next() - v.smooth);
    v.phase += TwoPi * (50.0f + 30.0f * std::exp(-t * 4.0f)) * dt;
    return Envelope(t, length, 0.005f) * (2.2f * v.smooth + 0.35f * std::sin(v.phase));
}

// Two rising notes.
float PickUp(float t, float length, float dt, VoiceState& v) {
    // The pitch jumps after 0.088 s of the 0.22 s, but the phase runs on, so the wave itself has
    // no break.
    const float freq = t < length * 0.4f ? 880.0f : 1320.0f;
    v.phase += TwoPi * freq * dt;
    return Envelope(t, length, 0.004f) * 0.6f * (std::sin(v.phase) + 0.3f * std::sin(2.0f * v.phase));
}

// A tiny tick for buttons.
float Click(float t, float length, float dt, VoiceState& v) {
    v.phase += TwoPi * 2000.0f * dt;
    return Envelope(t, length, 0.001f) * 0.5f * std::sin(v.phase);
}

Voice VoiceOf(SoundId id) {
    switch (id) {
    case SoundId::Shot: return {0.12f, Shot};
    case SoundId::Hit: return {0.15f, Hit};
    case SoundId::Explosion: return {0.9f, Explosion};
    case SoundId::PickUp: return {0.22f, PickUp};
    case SoundId::Click: return {0.04f, Click};
    }
    // Reached only by a value cast from outside the enum.
    throw std::invalid_argument("SoundSynth: unknown sound id " + std::to_string(static_cast<int>(id)));
}

void CheckRate(int sampleRate) {
    if (sampleRate < 8000 || sampleRate > 192000)
        throw std::invalid_argument("SoundSynth: sample rate " + std::to_string(sampleRate) + " is outside 8000..192000");
}

} // namespace

std::vector<std::int16_t> SoundSynth::Synthesize(const SynthVoice& voice, int sampleRate) {
    CheckRate(sampleRate);
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
    if (!(voice.Seconds > 0.0f && voice.Seconds <= 10.0f))
        throw std::invalid_argument("SoundSynth: a voice of " + std::to_string(voice.Seconds) + " s is outside (0, 10]");
    const auto  count  = static_cast<std::size_t>(voice.Seconds * static_cast<float>(sampleRate));
    const float dt     = 1.0f / static_cast<float>(sampleRate);
    const float attack = std::clamp(voice.Attack, 0.0001f, voice.Seconds * 0.5f);
    const float cutoff = std::clamp(voice.NoiseCutoff, 0.001f, 1.0f);
    std::vector<std::int16_t> out(count);
    VoiceState state;
    float      tremoloPhase = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const float t   = static_cast<float>(i) * dt;
        // With StartHz 880, EndHz 440 and Sweep 10, the pitch is about 602 Hz after 0.1 s. It is
        // worked out anew for each sample, so the step and wobble below never pile up.
        float       hz  = voice.EndHz + (voice.StartHz - voice.EndHz) * std::exp(-t * voice.Sweep);
        if (voice.StepAt > 0.0f && t >= voice.StepAt * voice.Seconds) hz *= voice.StepRatio;
        if (voice.WobbleDepth > 0.0f) hz *= 1.0f + voice.WobbleDepth * std::sin(TwoPi * voice.WobbleHz * t);
        state.phase += TwoPi * hz * dt;
        const float raw  = std::sin(state.phase);
        // Drive 1 feeds seven times the sine into tanh, which flattens the peaks to nearly a
        // square wave.
        const float tone = voice.Drive > 0.0f ? std::tanh((1.0f + 6.0f * voice.Drive) * raw) : raw;
        state.smooth += cutoff * (state.noise.Next() - state.smooth);
        // Low-passing makes the noise quieter, so a lower cutoff gets a boost: none at 1, 2.2
        // times at 0.2.
        float sample = (1.0f - voice.Noise) * tone + voice.Noise * state.smooth * (1.0f + 1.5f * (1.0f - cutoff));
        if (voice.TremoloHz > 0.0f) {
            tremoloPhase += TwoPi * voice.TremoloHz * dt;
            // Swings between 0.1 and 1, so the tremolo never mutes the sound fully.
            sample *= 0.55f + 0.45f * std::sin(tremoloPhase);
        }
        // The max keeps rounding near the end from giving pow a negative base, which yields NaN
        // for a fractional Decay.
        const float envelope = t < attack ? t / attack : std::pow(std::max(0.0f, 1.0f - (t - attack) / (voice.Seconds - attack)), voice.Decay);
        const float s = std::clamp(sample * envelope * voice.Gain, -1.0f, 1.0f);
        out[i]        = static_cast<std::int16_t>(std::lround(s * 32767.0f));
    }
    return out;
}

std::vector<std::int16_t> SoundSynth::Synthesize(SoundId id, int sampleRate) {
    CheckRate(sampleRate);
    const Voice voice = VoiceOf(id);
    const auto  count = static_cast<std::size_t>(voice.seconds * static_cast<float>(sampleRate));
    std::vector<std::int16_t> out(count);
    VoiceState  state;
    const float dt = 1.0f / static_cast<float>(sampleRate);
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) * dt;
        // The clamp is needed even after the 0.7: Explosion's mix can reach 2.55 before scaling,
        // which would overflow 16 bits.
        const float s = std::clamp(voice.sample(t, voice.seconds, dt, state) * 0.7f, -1.0f, 1.0f);
        out[i]        = static_cast<std::int16_t>(std::lround(s * 32767.0f));
    }
    return out;
}

} // namespace engine
