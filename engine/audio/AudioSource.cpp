/*
 * Plays one clip on a voice number taken at construction, and works out whether it still sounds
 * from the unscaled clock and the clip's length, not from the backend.
 */
#include "engine/audio/AudioSource.hpp"

#include <algorithm>

#include "engine/audio/Audio.hpp"
#include "engine/core/Time.hpp"

namespace engine {

AudioSource::AudioSource() : _voice(Audio::NewVoice()) {}

void AudioSource::SetVolume(float volume) { _volume = volume == volume ? std::clamp(volume, 0.0f, 1.0f) : 0.0f; }

void AudioSource::Play() {
    if (!_clip) return;
    Audio::StopVoice(_voice);
    Audio::PlayClip(*_clip, _voice, _volume);
    _startedAt = Time::unscaledTimeAsDouble();
    ++_playCount;
}

void AudioSource::Stop() {
    // A negative start time means already stopped, so disabling and then destroying sends only one
    // stop.
    if (_startedAt < 0.0) return;
    Audio::StopVoice(_voice);
    _startedAt = -1.0;
}

bool AudioSource::isPlaying() const {
    return _clip && _startedAt >= 0.0 && Time::unscaledTimeAsDouble() - _startedAt < static_cast<double>(_clip->length());
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

} // namespace engine
