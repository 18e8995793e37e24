/*
 * Plays sounds through SDL_mixer behind the Audio facade. The constructor opens the device, builds
 * a stereo chunk per SoundId and registers the object last; if it returns early, _open stays false
 * and the play and stop calls do nothing. Chunks point into the Samples vectors beside them and
 * hold no copy, so the two must live and be replaced together. PlayClip ties a sound to a voice
 * through _voiceChannels, which StopVoice uses to tell whether the channel still carries that
 * sound; Play keeps no such record.
 */
#include "engine/platform/AudioMixer.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/SoundSynth.hpp"
#include "engine/core/Log.hpp"

namespace engine {

AudioMixer::AudioMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("Audio: no audio device (") + SDL_GetError() + "); sounds are off");
        return;
    }
    // Zero means none for sure (-1: unknown, worth a try); opening a missing device only fills stderr.
    if (SDL_GetNumAudioDevices(0) == 0) {
        // The driver name is read before the subsystem closes, as SDL has none to report
        // afterwards.
        Log::Info(std::string("Audio: no output device (") + SDL_GetCurrentAudioDriver() + "); sounds are off");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // No format changes allowed: SDL converts to the device, so the clips stay 44.1 kHz stereo.
    if (Mix_OpenAudioDevice(SoundSynth::DefaultSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        Log::Info(std::string("Audio: cannot open the audio device (") + Mix_GetError() + "); sounds are off");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(Channels);
    for (int i = 0; i < SoundCount; ++i) {
        const auto mono = SoundSynth::Synthesize(static_cast<SoundId>(i));
        Clip&      clip = _clips[i];
        clip.Samples.resize(mono.size() * 2);
        // Each mono sample fills the left and right slot: {5, 9} becomes {5, 5, 9, 9}.
        for (std::size_t k = 0; k < mono.size(); ++k) clip.Samples[2 * k] = clip.Samples[2 * k + 1] = mono[k];
        clip.Chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.Samples.data()),
                                       static_cast<Uint32>(clip.Samples.size() * sizeof(std::int16_t)));
    }
    _open = true;
    Audio::SetBackend(this);
}

// Unregisters first so that Audio no longer holds this object, then silences the channels before
// their chunks are freed. The chunks must go before the device closes.
AudioMixer::~AudioMixer() {
    if (!_open) return;
    Audio::SetBackend(nullptr);
    Mix_HaltChannel(-1);
    for (Clip& clip : _clips)
        if (clip.Chunk) Mix_FreeChunk(static_cast<Mix_Chunk*>(clip.Chunk));
    for (auto& [name, clip] : _namedClips)
        if (clip.Chunk) Mix_FreeChunk(static_cast<Mix_Chunk*>(clip.Chunk));
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioMixer::Play(SoundId id, float volume) {
    if (!_open) return;
    auto* chunk = static_cast<Mix_Chunk*>(_clips[static_cast<int>(id)].Chunk);
    if (!chunk) return;
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    // The volume belongs to the channel and outlasts the sound, so it is set on every play: 0.5
    // gives 64 of 128. With all channels busy, the sound is dropped.
    if (channel >= 0) Mix_Volume(channel, std::clamp(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME));
}

} // namespace engine

namespace engine {

AudioMixer::Clip& AudioMixer::ChunkFor(const AudioClip& clip) {
    Clip& converted = _namedClips[clip.Name];
    // A name registered again brings new samples: convert them once more.
    if (converted.Chunk && converted.From == clip.Samples.data()) return converted;
    // The old chunk points into Samples, so it is freed before the resize can move them; freeing
    // also halts channels still playing it.
    if (converted.Chunk) Mix_FreeChunk(static_cast<Mix_Chunk*>(converted.Chunk));
    converted.From = clip.Samples.data();
    converted.Samples.resize(clip.Samples.size() * 2);
    for (std::size_t k = 0; k < clip.Samples.size(); ++k) converted.Samples[2 * k] = converted.Samples[2 * k + 1] = clip.Samples[k];
    converted.Chunk = converted.Samples.empty() ? nullptr
                                                : Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(converted.Samples.data()),
                                                                    static_cast<Uint32>(converted.Samples.size() * sizeof(std::int16_t)));
    return converted;
}

void AudioMixer::PlayClip(const AudioClip& clip, int voice, float volume) {
    if (!_open) return;
    auto* chunk = static_cast<Mix_Chunk*>(ChunkFor(clip).Chunk);
    if (!chunk) return;
    // Stopping first keeps a voice to one sound and may free the channel the new one needs.
    StopVoice(voice);
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) return;
    Mix_Volume(channel, std::clamp(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME));
    _voiceChannels[voice] = VoiceChannel{channel, chunk};
}

int AudioMixer::playingChannels() const { return _open ? Mix_Playing(-1) : 0; }

void AudioMixer::StopVoice(int voice) {
    if (!_open) return;
    const auto it = _voiceChannels.find(voice);
    if (it == _voiceChannels.end()) return;
    // The channel may have been handed to another sound since; cut it only while it is still ours.
    const VoiceChannel played = it->second;
    _voiceChannels.erase(it);
    // Two voices can name one channel when the later sound took it over after the earlier one
    // ended. If both play the same clip, the chunk test below cannot tell them apart, so another
    // claim on the channel means hands off.
    for (const auto& [other, claim] : _voiceChannels)
        if (claim.Channel == played.Channel) return;
    if (Mix_Playing(played.Channel) && Mix_GetChunk(played.Channel) == played.Chunk) Mix_HaltChannel(played.Channel);
}

} // namespace engine
