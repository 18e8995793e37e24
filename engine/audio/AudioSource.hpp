#pragma once
#include <cstdint>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"

namespace engine {

// A speaker on an entity: plays its clip from the start, and a new Play cuts off its own previous
// sound (never another source's). Goes quiet when disabled or destroyed. Headless runs only count.
class AudioSource : public Component {
    AudioClipPtr _clip;
    float        _volume    = 1.0f;
    int          _voice;
    double       _startedAt = -1.0; // unscaled time of the last Play, < 0 when stopped
    int          _playCount = 0;

protected:
    void OnDisable() override;
    void OnDestroy() override;

public:
    AudioSource();

    const AudioClipPtr& clip() const { return _clip; }
    void                SetClip(AudioClipPtr clip) { _clip = std::move(clip); }
    float               volume() const { return _volume; }
    void                SetVolume(float volume); // clamped to 0..1

    void Play();
    void Stop();
    bool isPlaying() const;
    int  playCount() const { return _playCount; } // Plays that had a clip
    int  voice() const { return _voice; }
};

} // namespace engine
