#pragma once
#include <functional>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class AudioSource;
}

namespace LevelGame::Managers {

// Plays one clip at a time through the audio source on its entity. Whether sound is on is read once,
// when it is created; the settings panel switches it later.
class SoundManager : public engine::Component {
public:
    static inline engine::Ref<SoundManager> Instance;
    // Where the sound setting comes from: the player data unless a test puts its own here.
    static inline std::function<bool()> ReadSoundSetting;

    bool SoundOn = true;

private:
    engine::Ref<engine::AudioSource> _audioSource;

protected:
    void Awake() override;

public:
    engine::AudioSource* AudioSource() const { return _audioSource.Get(); }

    static void PlaySound(const engine::AudioClipPtr& clip);
    void        PlaySaund(const engine::AudioClipPtr& clip);
};

} // namespace LevelGame::Managers
